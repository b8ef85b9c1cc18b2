#include "app/GameTypes.h"

#include "pool/GameFactory.h"

void RegisterGameTypes() { GameFactory::RegisterType(); }
