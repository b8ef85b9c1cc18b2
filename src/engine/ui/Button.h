#pragma once
// A pressable button: click listeners, an interactable switch and a pressed / disabled tint on its
// target graphic (the graphic of its own object unless one is set). What the canvas groups above
// allow is cached against Transform::ancestryVersion, and the tint is set only when it changes.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;

// Listeners called in the order they were added.
class ClickEvent {
 public:
  int AddListener(std::function<void()> fn);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke();

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int next_ = 1;
};

class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  ClickEvent onClick;
  bool interactable = true;
  Color normalColor = Color::white();
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Graphic* Target() const;
  bool GroupsAllow() const;
  bool WalkGroups() const;
  bool pressed_ = false;
  mutable bool groupsAllow_ = true;
  mutable uint64_t groupsSeen_ = 0;  // the ancestry version groupsAllow_ was found at; 0: never
  const Graphic* tinted_ = nullptr;  // the graphic last tinted and the tint it got
  Color tint_;
};

}  // namespace engine
