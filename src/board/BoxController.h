#pragma once
// A gift box standing in a bench cell. Free and spin boxes open by themselves after a short wait;
// a video box waits for the player.
#include <functional>

#include "pool/PoolItemBase.h"

enum class BoxType : int { Ads = 0, Free = 1, Spin = 2 };

class BoxController : public PoolItemBase {
 public:
  int index = -1;
  BoxType type = BoxType::Free;
  bool isOpen = true;  // false while the box waits to open itself

  // How a box that opens itself opens on the merge board, which leaves its tank in the cell; the
  // board sets this when it wakes. Unset, the box only stops waiting.
  static inline std::function<void(int index, BoxType type)> openOnBoard;

  void StartTime(float delay);
  void StopTime();
  void AutoOpenBox();

  static void RegisterType();

 protected:
  void OnApplicationQuit() override;
};
