#pragma once
// The tutorial overlay: a dimmed screen with a cut-out over one control, a finger that taps or slides
// to show the move, and a caption. The guide manager says what to show and where; this panel's
// guide_index is the single record, read by every hint check, of which guide is on screen.
#include <glm/glm.hpp>
#include <functional>

#include "guide/GuideIndex.h"
#include "ui/UIPanelBase.h"

namespace engine {
class RectTransform;
}
class GuideMask;

class GuidePanel : public UIPanelBase {
 public:
  // The gesture the finger shows, in the panel's local coordinates: a tap at `from`, or a slide
  // from `from` to `to`. What a player watching the finger learns.
  struct FingerGesture {
    bool slide = false;
    glm::vec2 from{0.0f}, to{0.0f};
  };

  engine::Ref<engine::RectTransform> mask;  // the cut-out rectangle
  engine::Ref<engine::Transform> finger;
  engine::Ref<engine::Transform> buy;  // marks the quick-buy button
  engine::Ref<engine::Transform> aim;  // marks the aim point
  engine::Ref<engine::GameObject> text_buy, text_merge, text_aim, text_battle;
  GuideIndex guide_index = GuideIndex::None;
  FingerGesture gesture;

  // Shows guide `index` with a w × h cut-out at p (0 × 0: the whole layer, nothing dimmed), the
  // caption when isText, and `action` run on the finger.
  void StartGuide(GuideIndex index, glm::vec3 p, float w, float h, bool isText,
                  const std::function<void(engine::Transform&)>& action);
  void StartAimGuide();
  void EndedGuide();
  void HideUI() override;
  void ShowText(GuideIndex index);
  void HideText();

  // The finger tapping at a point of the panel, or sliding from p1 to p2 over `seconds`, forever.
  void FingerTap(glm::vec2 at);
  void FingerSlide(glm::vec2 p1, glm::vec2 p2, float seconds);
  // Where the quick-buy button is, in the panel's local space (also before the panel first shows).
  glm::vec3 BuyPoint();
  // A point of the panel's local space on the screen.
  glm::vec2 ToScreen(glm::vec2 local) const;

  static void RegisterType();

 protected:
  void Awake() override;

 private:
  void SetFingerTapping(bool on);
  void BindChildren();
  bool bound_ = false;
  engine::Ref<GuideMask> guideMask_;
  engine::Ref<engine::GameObject> frame_;  // the outline around a cut-out that dims the rest
};
