/*
 * Turns SDL events and scripted pointer events into one steady snapshot of input per frame.
 * OnEvent and the Push methods only fill pending queues; Update clears last frame's edges, swaps
 * in the pending text, keys and scroll, then feeds pointer events to Apply until one must wait.
 * Apply works on slots_, one entry for each finger or left mouse button in play, and touches_ is
 * copied from it at the end. The Input facade calls Update before it reads, so game code sees the
 * current frame even if it asks before OnInput has run.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/render/Screen.h"

namespace engine {

namespace {
bool Ending(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// SDL reports the mouse in logical pixels from the top-left; we count from the bottom-left.
glm::vec2 FromSdl(float x, float y) { return {x, static_cast<float>(Screen::height) - y}; }

// SDL reports a touch as a fraction of its window, bars and all (the mouse it maps itself): placed
// on the frame as the window shows it.
glm::vec2 TouchOnScreen(const SDL_TouchFingerEvent& t) {
  int w = 0, h = 0;
  if (SDL_Window* window = t.windowID ? SDL_GetWindowFromID(t.windowID) : nullptr) SDL_GetWindowSize(window, &w, &h);
  // Without a known window size the fraction is taken of the whole frame, with y turned over: t.y
  // = 0.25 lands at three quarters of the height from the bottom.
  if (w <= 0 || h <= 0) return {t.x * Screen::width, (1.0f - t.y) * Screen::height};
  const ScreenFit fit = ScreenFit::Of(w, h);
  return {fit.FrameX(t.x * static_cast<float>(w)), fit.FrameY(t.y * static_cast<float>(h))};
}
}  // namespace

void InputSystem::OnEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_KEYDOWN:
      // Must come before the repeat filter below, which would stop a held Backspace after its
      // first character. Keys it declines, Escape among them, go on to the checks after it.
      if (textOwner_ && EditingKey(ev)) return;
      if (ev.key.repeat) return;
      if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) PushKey(KeyCode::Escape);
      return;
    case SDL_TEXTINPUT:
      if (textOwner_) PushText({TextAction::Commit, ev.text.text, 0});
      return;
    case SDL_TEXTEDITING:
      if (textOwner_) PushText({TextAction::Compose, ev.edit.text, ev.edit.start});
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a touch: the touch itself counts
      int b = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1 : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b < 0) return;
      Push({ev.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, PointerSource::Mouse, 0,
            FromSdl(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)), b});
      return;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
      // A move carries button 0 and finger 0, like the left button, so Apply finds the slot that
      // press opened and a drag moves it.
      Push({PointerAction::Move, PointerSource::Mouse, 0, FromSdl(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)), 0});
      return;
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
      const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      PushScroll(glm::vec2(ev.wheel.preciseX, ev.wheel.preciseY) * flip);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      const glm::vec2 p = TouchOnScreen(ev.tfinger);
      PointerAction a = ev.type == SDL_FINGERDOWN ? PointerAction::Down : ev.type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move;
      Push({a, PointerSource::Touch, static_cast<int64_t>(ev.tfinger.fingerId), p, 0});
      return;
    }
    default: return;
  }
}

bool InputSystem::EditingKey(const SDL_Event& event) {
  const SDL_KeyboardEvent& key = event.key;
  // Held editing keys repeat, as they do in every text box.
  const bool command = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  switch (key.keysym.sym) {
    case SDLK_BACKSPACE: PushText({TextAction::Backspace, {}, 0}); return true;
    case SDLK_DELETE: PushText({TextAction::Delete, {}, 0}); return true;
    case SDLK_LEFT: PushText({TextAction::Left, {}, 0}); return true;
    case SDLK_RIGHT: PushText({TextAction::Right, {}, 0}); return true;
    case SDLK_HOME: PushText({TextAction::Home, {}, 0}); return true;
    case SDLK_END: PushText({TextAction::End, {}, 0}); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // A repeat is swallowed without another Submit, so a held Enter submits once.
      if (!key.repeat) PushText({TextAction::Submit, {}, 0});
      return true;
    case SDLK_v:
      if (!command) return false;
      PushText({TextAction::Paste, clipboard ? clipboard() : std::string(), 0});
      return true;
    default: return false;
  }
}

std::string InputSystem::SystemClipboard() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void InputSystem::BeginTextInput(const void* owner, const glm::vec4& area) {
  // Read before the owner is overwritten: when the input passes from one field to another, only
  // the rectangle moves and SDL's text input is not started again.
  const bool starting = textOwner_ == nullptr;
  textOwner_ = owner;
  pendingText_.clear();  // typing meant for the previous owner is not this one's
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  // SDL measures from the top-left.
  SDL_Rect r{static_cast<int>(area.x), static_cast<int>(Screen::height - area.y - area.w), static_cast<int>(area.z),
             static_cast<int>(area.w)};
  SDL_SetTextInputRect(&r);
  if (starting) SDL_StartTextInput();
}

void InputSystem::EndTextInput(const void* owner) {
  if (!owner || textOwner_ != owner) return;
  textOwner_ = nullptr;
  pendingText_.clear();
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

void InputSystem::PushText(TextEvent e) {
  if (textOwner_) pendingText_.push_back(std::move(e));
}

void InputSystem::OnInput() { Update(); }

void InputSystem::Push(const PointerEvent& e) { queue_.push_back(e); }

void InputSystem::Script(double atTime, PointerAction action, int finger, glm::vec2 position) {
  Timed t{atTime, PointerEvent{action, PointerSource::Script, finger, position, 0}};
  // upper_bound puts an equal time after those already there, so a Down and an Up scripted for 1.0
  // keep the order of their calls.
  auto it = std::upper_bound(script_.begin(), script_.end(), atTime, [](double at, const Timed& x) { return at < x.at; });
  script_.insert(it, t);
}

Touch InputSystem::GetTouch(int index) const {
  // The default Touch reads as finger 0 in phase Began, so callers need touchCount() to tell it
  // from a real press.
  if (index < 0 || index >= touchCount()) return Touch{};
  return touches_[static_cast<size_t>(index)];
}

InputSystem::Slot* InputSystem::FindSlot(PointerSource s, int64_t finger) {
  for (auto& slot : slots_) {
    if (slot.source == s && slot.finger == finger) return &slot;
  }
  return nullptr;
}

// Takes the lowest free id: with 0 and 2 in use it gives 1. An ended touch still holds its id
// until the next Update erases it.
int InputSystem::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.touch.fingerId == id; });
    if (!used) return id;
  }
}

void InputSystem::Update() {
  int frame = world().time().runFrameCount;
  // Without this, a second reader in the same frame would wipe the down and up edges the first one
  // saw.
  if (frame == lastFrame_) return;
  lastFrame_ = frame;

  std::erase_if(slots_, [](const Slot& s) { return Ending(s.touch.phase); });
  for (auto& s : slots_) {
    s.touch.phase = TouchPhase::Stationary;
    s.touch.deltaPosition = glm::vec2(0.0f);
    s.changed = false;
  }
  // held_ is left alone: it lasts from press to release, while these three stand for one frame.
  for (int b = 0; b < 3; ++b) down_[b] = up_[b] = mouseChanged_[b] = false;
  scroll_ = std::exchange(pendingScroll_, glm::vec2(0.0f));
  for (int k = 0; k < kKeys; ++k) keysDown_[k] = std::exchange(pendingKeys_[k], false);
  textEvents_.clear();
  // The old events must be cleared first, or the swap would hand them back as pending.
  textEvents_.swap(pendingText_);

  double now = world().time().runTime;
  // script_ is sorted, so the due entries are its front part. The small margin lets an event at
  // 1.0 fire when the clock reads 0.9999999999.
  size_t due = 0;
  while (due < script_.size() && script_[due].at <= now + 1e-9) queue_.push_back(script_[due++].event);
  script_.erase(script_.begin(), script_.begin() + static_cast<long>(due));

  while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();

  touches_.clear();
  for (const auto& s : slots_) touches_.push_back(s.touch);
}

// Returning false keeps the event at the head of queue_ and ends the frame's feeding, so events
// behind it, from other fingers too, wait and the order holds. A tap queued whole gives Began in
// frame 1 and Ended in frame 2, and its slot is erased in frame 3.
bool InputSystem::Apply(const PointerEvent& e) {
  if (e.source == PointerSource::Mouse && e.button != 0) {
    if (e.action == PointerAction::Move) return true;
    int b = e.button;
    if (mouseChanged_[b]) return false;
    mouseChanged_[b] = true;
    bool press = e.action == PointerAction::Down;
    down_[b] = press;
    up_[b] = !press;
    held_[b] = press;
    return true;
  }
  Slot* slot = FindSlot(e.source, e.finger);
  switch (e.action) {
    case PointerAction::Down: {
      if (slot) return !slot->changed;  // a repeat press is ignored; a press after a release waits
      // Returns true to drop the press; the finger's later moves and release then find no slot to
      // act on.
      if (static_cast<int>(slots_.size()) >= kMaxTouches) return true;
      Slot s{Touch{FreeFingerId(), e.position, glm::vec2(0.0f), TouchPhase::Began, 1}, e.source, e.finger, true};
      slots_.push_back(s);
      if (s.touch.fingerId == 0) {
        down_[0] = held_[0] = true;
        mouse_ = e.position;
      }
      return true;
    }
    case PointerAction::Move: {
      // With no press in play a mouse move is hovering and shifts only mouse_; an ended touch
      // keeps the position where it lifted.
      if (!slot || Ending(slot->touch.phase)) {
        if (e.source == PointerSource::Mouse) mouse_ = e.position;
        return true;
      }
      // Adds up across the frame's moves: from x = 10, moves to 14 and 20 give 4 + 6 = 10.
      slot->touch.deltaPosition += e.position - slot->touch.position;
      slot->touch.position = e.position;
      // Began survives a move in the same frame, so the press is not missed.
      if (slot->touch.phase != TouchPhase::Began) slot->touch.phase = TouchPhase::Moved;
      if (slot->touch.fingerId == 0) mouse_ = e.position;
      return true;
    }
    case PointerAction::Up:
    case PointerAction::Cancel: {
      if (!slot || Ending(slot->touch.phase)) return true;
      if (slot->changed) return false;  // went down this frame: it comes up in the next
      slot->touch.deltaPosition += e.position - slot->touch.position;
      slot->touch.position = e.position;
      slot->touch.phase = e.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      slot->changed = true;
      if (slot->touch.fingerId == 0) {
        up_[0] = true;
        held_[0] = false;
        mouse_ = e.position;
      }
      return true;
    }
  }
  return true;
}

// ---- facade ----

namespace {
InputSystem* Current() {
  World* w = World::Current();
  InputSystem* in = w ? w->GetSystem<InputSystem>() : nullptr;
  if (in) in->Update();
  return in;
}
}  // namespace

int Input::touchCount() {
  InputSystem* in = Current();
  return in ? in->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
  InputSystem* in = Current();
  return in ? in->GetTouch(index) : Touch{};
}
bool Input::GetMouseButtonDown(int button) {
  InputSystem* in = Current();
  return in && in->GetMouseButtonDown(button);
}
bool Input::GetMouseButton(int button) {
  InputSystem* in = Current();
  return in && in->GetMouseButton(button);
}
bool Input::GetMouseButtonUp(int button) {
  InputSystem* in = Current();
  return in && in->GetMouseButtonUp(button);
}
bool Input::GetKeyDown(KeyCode key) {
  InputSystem* in = Current();
  return in && in->GetKeyDown(key);
}
glm::vec3 Input::mousePosition() {
  InputSystem* in = Current();
  return in ? glm::vec3(in->mousePosition(), 0.0f) : glm::vec3(0.0f);
}

// GetTouch(0) is the oldest slot, which need not have fingerId 0: once the first finger's slot is
// erased, the second takes its place. When nothing is in play, out is left unchanged.
bool Input::PrimaryPointer(glm::vec2& out) {
  if (touchCount() > 0) {
    out = GetTouch(0).position;
    return true;
  }
  if (GetMouseButton(0) || GetMouseButtonDown(0) || GetMouseButtonUp(0)) {
    out = glm::vec2(mousePosition());
    return true;
  }
  return false;
}

}  // namespace engine
