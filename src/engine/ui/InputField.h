#pragma once
// A one-line text field. A tap gives it the focus (and the text input, which shows a phone's
// keyboard or a desktop's IME); a tap anywhere else, Return, or the field going away takes it back.
// While focused it takes the input layer's text events: typed and committed text goes in at the
// caret, Backspace and Delete remove a character, the arrows, Home and End move the caret, a paste
// inserts the clipboard's first line. An IME's composition (Chinese pinyin, say) shows at the caret
// until the IME commits it. The text is UTF-8; the caret moves by whole characters.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Image;
class InputSystem;
class Text;

class InputField : public Behaviour, public IPointerDownHandler, public IPointerClickHandler {
 public:
  Ref<Text> textComponent;  // shows the text; by default the "Text" child
  Ref<Text> placeholder;    // shown while the field is empty and not composing; by default "Placeholder"
  Ref<Image> caret;         // a thin bar, moved to the caret; by default "Caret"
  int characterLimit = 0;   // characters the field holds; 0: no limit
  float caretBlinkRate = 0.85f;  // blinks a second

  // Called when editing ends (Return, a tap elsewhere, the field hidden), with the text.
  std::function<void(const std::string&)> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit) and puts the caret at its end.
  void SetText(std::string text);
  bool isFocused() const { return focused_; }
  // The caret, in bytes into text().
  size_t caretPosition() const { return caret_; }
  const std::string& composition() const { return composition_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  InputSystem* Input() const;
  void Insert(std::string_view typed);
  void Apply(const struct TextEvent& e);
  void Show();
  // The caret's x in the text's local space.
  float CaretX();

  std::string text_;
  std::string composition_;
  size_t caret_ = 0;
  bool focused_ = false;
  int pressedFrame_ = -1;  // the frame a finger went down on the field
  double blinkStart_ = 0.0;
};

}  // namespace engine
