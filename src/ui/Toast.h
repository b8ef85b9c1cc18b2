#pragma once
// The one message bubble of a scene. A message shows for its time in real seconds (so it works
// while the game is stopped), fades out for 0.2 s, and only then can the next one show: a message
// that arrives meanwhile is dropped.
#include <queue>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

class Toast : public engine::Behaviour {
 public:
  struct AToast {
    std::string msg;
    float time = 0.0f;
  };

  // The toast of the running scene.
  static inline engine::Ref<Toast> instance;

  engine::Ref<engine::RectTransform> backgroundTransform;
  engine::Ref<engine::RectTransform> messageTransform;
  bool isShowing = false;
  std::queue<AToast> queue;

  void ShowMessage(const std::string& msg, float time);

  static void RegisterType();

 protected:
  void Awake() override;
  // A save that cannot be written is told to the player once, in the first scene with a toast.
  void Start() override;

 private:
  void Show(const AToast& toast);
  void Hide();
  void Resize();
  void SetChildrenActive(bool active);
};
