#pragma once
// The safe box: each key opens it once and pays chips, perhaps a batch of one gem colour and
// perhaps pieces of a cash card, drawn so that no colour passes its cap and no card completes.
#include <array>
#include <optional>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "panels/GemsConfig.h"
#include "ui/UIPanelBase.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

class SafeBoxPanel : public UIPanelBase {
 public:
  static constexpr float dtTime = 0.25f;
  static constexpr float aniTime = 0.1f;

  int chipCount = 0;
  int gemsType = 0;
  int gemsCount = 0;
  std::optional<PayPalCard> payPalCard;

  engine::Ref<engine::Text> keyCount;
  engine::Ref<engine::GameObject> mainView, rewardView, box3d;
  engine::Ref<engine::Animator> animator, openAnimator, getAnimator;
  engine::Ref<engine::Transform> title, rewardContainer, boxPicture, btnOpen;
  engine::Ref<engine::Transform> resultTitle, resultContent, btnGet;
  engine::Ref<engine::GameObject> btnGetImage, chipsSlot, gemsSlot, cardSlot;

  void OnClickOpen();
  void OnClickGet();
  void OnClickClose();
  // The draw, paid at once: chips, the gem batch, the card pieces, and one key spent.
  void RandomReward();

  static void RegisterType();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Opening();
  void ShowResult();
  void WriteKeys();
  void PopIn(std::initializer_list<engine::Transform*> steps, engine::Animator* last);
  engine::Sequence popIn_;
  bool opening_ = false;
};
