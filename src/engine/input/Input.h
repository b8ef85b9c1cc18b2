#pragma once
// Touches and the mouse button. Every source goes through one queue of pointer events: SDL mouse
// events (the mouse is one finger), SDL touch events, and, headless, a script of timed touches.
// Each frame the queue becomes the frame's touches (began, moved, stationary, ended, cancelled);
// a finger changes between down and up at most once a frame, so a quick tap is seen whole.
// Mouse button 0 follows the first finger, as on a phone. The keyboard reports the back key (Escape
// at a desktop, the back button of a phone: SDL's AC Back, both as KeyCode::Escape) and, while a text
// field owns the text input, the typing meant for it: committed text, the IME's unfinished
// composition, editing keys and the clipboard's text on a paste.
#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

enum class PointerAction { Down, Move, Up, Cancel };

// Where a pointer comes from; each source's fingers get their own ids.
enum class PointerSource { Mouse, Touch, Script };

enum class KeyCode { Escape };

// What the keyboard does to the text being edited.
enum class TextAction { Commit, Compose, Backspace, Delete, Left, Right, Home, End, Submit, Paste };

struct TextEvent {
  TextAction action = TextAction::Commit;
  std::string text;  // Commit and Paste: the text to insert; Compose: the composition so far
  int cursor = 0;    // Compose: the IME's cursor within the composition, in characters
};

struct PointerEvent {
  PointerAction action = PointerAction::Down;
  PointerSource source = PointerSource::Script;
  int64_t finger = 0;  // the source's own finger number
  glm::vec2 position{0.0f};
  int button = 0;      // mouse events: 0 left, 1 right, 2 middle
};

class InputSystem final : public EngineSystem {
 public:
  static constexpr int kMaxTouches = 10;

  void OnEvent(const SDL_Event& event) override;
  void OnInput() override;
  bool RunsWhileSuspended() const override { return true; }
  // Turns the queued events into this frame's state; runs once a frame, whoever calls first.
  void Update();

  // Queues an event for the next frame.
  void Push(const PointerEvent& e);
  // Queues a scripted event at a time on the run's clock (seconds since start-up), which goes on
  // while the game is suspended.
  void Script(double atTime, PointerAction action, int finger, glm::vec2 position);
  // Events not yet turned into touches, scripted ones included.
  size_t pendingCount() const { return queue_.size() + script_.size(); }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  Touch GetTouch(int index) const;
  bool GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
  bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
  glm::vec2 mousePosition() const { return mouse_; }
  // The wheel's turn this frame, in notches (y > 0: away from the player, which scrolls up).
  glm::vec2 mouseScrollDelta() const { return scroll_; }
  // Queues a wheel turn for the next frame (SDL's wheel events come through here too).
  void PushScroll(glm::vec2 notches) { pendingScroll_ += notches; }
  // A key pressed this frame; a key held down does not repeat.
  bool GetKeyDown(KeyCode key) const { return keysDown_[Index(key)]; }
  // Queues a key press for the next frame (SDL's key events come through here too).
  void PushKey(KeyCode key) { pendingKeys_[Index(key)] = true; }

  // Text input belongs to one owner at a time (a focused text field); while it has none, SDL's text
  // input is off, so no IME opens and typing reaches no one. `area` (screen pixels, origin
  // bottom-left) is where the IME may place its candidate list.
  void BeginTextInput(const void* owner, const glm::vec4& area);
  // Gives the text input up, if `owner` still has it.
  void EndTextInput(const void* owner);
  const void* textInputOwner() const { return textOwner_; }
  // Queues a text event for the next frame (SDL's text, editing and key events come through here).
  void PushText(TextEvent e);
  // The text events of this frame, in order; empty while no one owns the text input.
  const std::vector<TextEvent>& textEvents() const { return textEvents_; }
  // Where a paste reads from; the system clipboard unless replaced.
  std::function<std::string()> clipboard = SystemClipboard;
  static std::string SystemClipboard();

 private:
  struct Slot {
    Touch touch;
    PointerSource source;
    int64_t finger;
    bool changed;  // went down or up this frame
  };
  struct Timed {
    double at;
    PointerEvent event;
  };
  static bool Valid(int b) { return b >= 0 && b < 3; }
  static constexpr int kKeys = 1;
  static constexpr int Index(KeyCode key) { return static_cast<int>(key); }
  // False when the event must wait for the next frame.
  bool Apply(const PointerEvent& e);
  Slot* FindSlot(PointerSource s, int64_t finger);
  int FreeFingerId() const;
  // Pushes the text event a key stands for while text input is owned; false for other keys.
  bool EditingKey(const SDL_Event& event);

  std::deque<PointerEvent> queue_;
  std::vector<Timed> script_;  // sorted by time, stable
  std::vector<Slot> slots_;
  std::vector<Touch> touches_;
  bool down_[3] = {}, held_[3] = {}, up_[3] = {};
  bool mouseChanged_[3] = {};
  glm::vec2 mouse_{0.0f};
  glm::vec2 scroll_{0.0f}, pendingScroll_{0.0f};
  bool keysDown_[kKeys] = {}, pendingKeys_[kKeys] = {};
  int lastFrame_ = -1;
  const void* textOwner_ = nullptr;
  std::vector<TextEvent> pendingText_, textEvents_;
};

// The static facade game code reads, over the current world's input system.
struct Input {
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKeyDown(KeyCode key);
  static glm::vec3 mousePosition();
  // Touch 0, or the mouse while its button is in play (down, held or just released).
  static bool PrimaryPointer(glm::vec2& out);
};

}  // namespace engine
