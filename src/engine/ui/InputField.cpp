/*
 * Edits one line of UTF-8 text with a caret and an IME composition. While the field has focus,
 * Update takes text events from the input system, Apply changes text_, caret_ and composition_,
 * and Show copies the result to the text, placeholder and caret objects. caret_ is a byte offset
 * that the editing code moves by whole characters, and the composition is shown at the caret but
 * stays out of text_ until it is committed. Focus is held in two places, focused_ here and the
 * input system's owner, and Update drops the first when the second moves on.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx: "é" is C3 A9, and A9 & C0
// gives 80.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Steps back over a whole character: in "aé" (3 bytes) it goes from 3 to 1, not into the middle of
// the é.
size_t Prev(const std::string& s, size_t at) {
  if (at == 0) return 0;
  do --at;
  while (at > 0 && Continuation(s[at]));
  return at;
}

size_t Next(const std::string& s, size_t at) {
  if (at >= s.size()) return s.size();
  do ++at;
  while (at < s.size() && Continuation(s[at]));
  return at;
}

// Counts the bytes that start a character, so "é" is one although it takes two bytes.
size_t Characters(std::string_view s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !Continuation(c); }));
}

// The bytes of the first `n` characters.
size_t BytesOf(std::string_view s, size_t n) {
  size_t at = 0;
  while (at < s.size() && n > 0) {
    do ++at;
    while (at < s.size() && Continuation(s[at]));
    --n;
  }
  return at;
}

// A one-line field holds no line breaks, tabs or other control characters; a paste keeps its first line.
std::string Printable(std::string_view s, bool firstLine) {
  std::string out;
  for (char c : s) {
    // "a", a line break and "b" become "a" when only the first line is kept, and "ab" otherwise.
    if (c == '\n' || c == '\r') {
      if (firstLine) break;
      continue;
    }
    // The cast matters: where char is signed, bytes of 0x80 and up are negative and would be
    // dropped as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
    out += c;
  }
  return out;
}

// The run's frame, which counts on while the game is suspended, as the input's frames do.
int RunFrame() {
  World* w = World::Current();
  return w ? w->time().runFrameCount : 0;
}

}  // namespace

InputSystem* InputField::Input() const {
  World* w = World::Current();
  return w ? w->GetSystem<InputSystem>() : nullptr;
}

void InputField::Awake() {
  // References that are already set are kept; the child names are only a fallback.
  if (!textComponent) {
    if (Transform* t = transform().Find("Text")) textComponent.Reset(t->gameObject().GetComponent<Text>());
  }
  if (!placeholder) {
    if (Transform* t = transform().Find("Placeholder")) placeholder.Reset(t->gameObject().GetComponent<Text>());
  }
  if (!caret) {
    if (Transform* t = transform().Find("Text/Caret")) caret.Reset(t->gameObject().GetComponent<Image>());
  }
  // The text component's own text becomes the starting value, without the filter or limit that
  // SetText applies.
  if (textComponent) text_ = textComponent->text;
  caret_ = text_.size();
  Show();
}

void InputField::SetText(std::string text) {
  text = Printable(text, false);
  // The limit counts characters, so the cut is turned into bytes and never splits one.
  if (characterLimit > 0) text.resize(BytesOf(text, static_cast<size_t>(characterLimit)));
  text_ = std::move(text);
  composition_.clear();
  caret_ = text_.size();
  Show();
}

void InputField::ActivateInputField() {
  InputSystem* in = Input();
  // A disabled field must not take the text input, since its Update would not be there to read it.
  if (!in || !isActiveAndEnabled()) return;
  glm::vec4 area{0.0f};
  if (auto* rt = GetComponent<RectTransform>()) {
    glm::vec3 c[4];
    rt->GetWorldCorners(c);
    area = {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  in->BeginTextInput(this, area);
  focused_ = true;
  caret_ = text_.size();
  blinkStart_ = Time::unscaledTime();
  Show();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the callback runs, so a nested call returns at once and onEndEdit is not called
  // twice.
  focused_ = false;
  // An unfinished composition is dropped, as the IME drops it when the focus goes.
  composition_.clear();
  if (InputSystem* in = Input()) in->EndTextInput(this);
  Show();
  if (onEndEdit) onEndEdit(text_);
}

// Lets Update tell a press on this field from one elsewhere in the same frame.
void InputField::OnPointerDown(const PointerEventData&) { pressedFrame_ = RunFrame(); }

void InputField::OnPointerClick(const PointerEventData&) {
  if (!focused_) ActivateInputField();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnDestroy() {
  // Only releases the text input; onEndEdit is not called from here.
  if (InputSystem* in = Input()) in->EndTextInput(this);
}

void InputField::Update() {
  if (!focused_) return;
  InputSystem* in = Input();
  // EndTextInput is not called on this path, as the input is no longer this field's to end.
  if (!in || in->textInputOwner() != this) {
    // Another field took the text input.
    focused_ = false;
    composition_.clear();
    Show();
    if (onEndEdit) onEndEdit(text_);
    return;
  }
  in->Update();
  for (int i = 0; i < in->touchCount(); ++i) {
    // A touch that began this frame without pressing this field ends the editing, and the frame's
    // text events are then left unread.
    if (in->GetTouch(i).phase == TouchPhase::Began && pressedFrame_ != RunFrame()) {
      DeactivateInputField();
      return;
    }
  }
  const auto events = in->textEvents();  // a handler may end the editing and clear the list
  for (const TextEvent& e : events) {
    // A submit clears the focus, and the events after it are dropped.
    if (!focused_) break;
    Apply(e);
  }
  if (focused_) Show();
}

void InputField::Insert(std::string_view typed) {
  std::string add = Printable(typed, true);
  if (characterLimit > 0) {
    const size_t held = Characters(text_);
    // The sizes are unsigned, so a text already over the limit must give 0 instead of wrapping
    // round. With a limit of 10 and 8 characters held, a paste of 5 keeps its first 2.
    const size_t room = held >= static_cast<size_t>(characterLimit) ? 0 : static_cast<size_t>(characterLimit) - held;
    add.resize(BytesOf(add, room));
  }
  text_.insert(caret_, add);
  caret_ += add.size();
}

void InputField::Apply(const TextEvent& e) {
  blinkStart_ = Time::unscaledTime();  // the caret shows while the player types
  switch (e.action) {
    case TextAction::Commit:
      composition_.clear();
      Insert(e.text);
      break;
    case TextAction::Paste: Insert(e.text); break;
    // Each event carries the whole composition, so it replaces the last one; the limit applies
    // only on commit.
    case TextAction::Compose: composition_ = Printable(e.text, true); break;
    case TextAction::Backspace:
      // While the IME composes, it edits its own text and tells us with the next composition.
      if (!composition_.empty()) break;
      if (caret_ > 0) {
        const size_t from = Prev(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
      }
      break;
    case TextAction::Delete:
      if (composition_.empty() && caret_ < text_.size()) text_.erase(caret_, Next(text_, caret_) - caret_);
      break;
    case TextAction::Left:
      if (composition_.empty()) caret_ = Prev(text_, caret_);
      break;
    case TextAction::Right:
      if (composition_.empty()) caret_ = Next(text_, caret_);
      break;
    case TextAction::Home:
      if (composition_.empty()) caret_ = 0;
      break;
    case TextAction::End:
      if (composition_.empty()) caret_ = text_.size();
      break;
    case TextAction::Submit:
      // While the IME composes, a submit does not end the editing.
      if (composition_.empty()) DeactivateInputField();
      break;
  }
}

float InputField::CaretX() {
  Text* t = textComponent.get();
  RectTransform* rt = t ? t->rectTransform() : nullptr;
  if (!t || !rt) return 0.0f;
  TextSettings settings;
  // Measured at the drawn size, as best fit may have shrunk the text below fontSize.
  settings.fontSize = t->fittedFontSize();
  settings.style = t->fontStyle;
  const std::string shown = text_.substr(0, caret_) + composition_;
  const float before = static_cast<float>(Fonts::Measure(shown, settings).x);
  // Reads the displayed text, so Show must update it before asking for the caret.
  const float whole = static_cast<float>(Fonts::Measure(t->text, settings).x);
  const Rect r = rt->rect();
  const int align = HorizontalAlign(t->alignment);
  // The left edge of the drawn line. Centred on 0 with a whole width of 80, it is at -40; 30
  // pixels of text before the caret then put the caret at -10.
  const float left = align == 0 ? r.x : align == 1 ? r.center().x - whole * 0.5f : r.max().x - whole;
  return left + before;
}

void InputField::Show() {
  if (Text* t = textComponent.get()) t->text = text_.substr(0, caret_) + composition_ + text_.substr(caret_);
  const bool empty = text_.empty() && composition_.empty();
  // The placeholder goes as soon as the field has focus, even while it is still empty.
  if (Text* p = placeholder.get()) p->gameObject().SetActive(empty && !focused_);
  if (Image* c = caret.get()) {
    const double since = Time::unscaledTime() - blinkStart_;
    // Lit for the first half of each blink: at a rate of 1 that is half a second on, half a second
    // off. A rate of 0 or less keeps it lit.
    const bool lit = focused_ && (caretBlinkRate <= 0.0f || std::fmod(since * caretBlinkRate, 1.0) < 0.5);
    c->gameObject().SetActive(lit);
    if (lit) {
      // The caret hangs from the middle of the text's rectangle; its left edge is the caret.
      RectTransform* rt = c->rectTransform();
      RectTransform* textRect = textComponent ? textComponent->rectTransform() : nullptr;
      // CaretX is in the text rectangle's space, so its centre is subtracted; half the caret's
      // width then moves the caret's left edge, not its middle, to that point.
      if (rt && textRect) rt->SetAnchoredPosition({CaretX() - textRect->rect().center().x + rt->rect().width * 0.5f, 0.0f});
    }
  }
}

}  // namespace engine
