// The impression JSON the SDK sends with a closed video.
#include "FuzzContext.h"
#include "services/ADManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ADInfo info;
  (void)ADManager::ParseADInfo(std::string(fuzz::Text(data, size)), info);
  return 0;
}
