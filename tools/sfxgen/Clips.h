#pragma once
// Every clip the generator can write, by the name the game plays it under.
#include <string>
#include <vector>

#include "Dsp.h"

namespace sfx {

struct Clip {
  std::vector<Samples> channels;  // one (effects) or two (music)
};

struct ClipRecipe {
  std::string name;
  Clip (*make)();
  bool music;  // mastered to the music level instead of the effects level
};

const std::vector<ClipRecipe>& Recipes();

// Defined in Effects.cpp and Music.cpp.
Clip MakeShoot1();
Clip MakeShoot2();
Clip MakeBulletHit1();
Clip MakeBulletHit2();
Clip MakeBrickDestroy();
Clip MakeBrickReclaimAll();
Clip MakeTrash();
Clip MakeMergeSuccess();
Clip MakeSafeBox();
Clip MakeOpenBox();
Clip MakeBuffPre();
Clip MakeBuffEnd();
Clip MakeCollectCoin();
Clip MakeCollectGold();
Clip MakeBgm();

}  // namespace sfx
