/*
 * Shows one message at a time on an object whose children are hidden in between. ShowMessage
 * starts Show, which fills the text, turns the children on and schedules Resize and Hide; Hide
 * tells the animator to close, then after a short delay turns the children off and clears
 * isShowing. That flag spans the whole cycle and decides whether a new message is accepted.
 */
#include "ui/Toast.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/StoreDatabase.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "locale/LanguageID.h"
#include "locale/LocalManager.h"
#include "runtime/Timer.h"

namespace {
constexpr float kFadeSeconds = 0.2f;
// Both pads are added once to the whole background size, not to each side.
constexpr float kPadWidth = 20.0f;
constexpr float kPadHeight = 48.0f;
// A long message wraps instead of running off the screen.
constexpr float kMaxTextWidth = 600.0f;
// Long enough to be read: it is the only time the player hears of it.
constexpr float kUnsavedNoticeSeconds = 3.0f;
}  // namespace

void Toast::Awake() {
  instance = this;
  SetChildrenActive(false);
}

void Toast::Start() {
  // Only a world that has opened its stores can have one that cannot be saved.
  engine::World* world = engine::World::Current();
  engine::StoreSystem* stores = world ? world->GetSystem<engine::StoreSystem>() : nullptr;
  engine::StoreDatabase* db = stores ? engine::StoreSystem::Current() : nullptr;
  if (db && db->TakeUnsavedNotice()) {
    ShowMessage(LocalManager::Instance().LocalText(LanguageID::string_progress_unsaved), kUnsavedNoticeSeconds);
  }
}

void Toast::SetChildrenActive(bool active) {
  for (engine::Transform* child : transform().children()) child->gameObject().SetActive(active);
}

void Toast::ShowMessage(const std::string& msg, float time) {
  // A message that arrives while one is up is dropped, not queued. The flag holds through the
  // closing fade too, so a 3 s toast turns others away for about 3.2 s.
  if (isShowing) return;
  queue.push(AToast{msg, time});
  AToast next = std::move(queue.front());
  queue.pop();
  Show(next);
}

void Toast::Show(const AToast& toast) {
  transform().SetAsLastSibling();
  if (engine::Text* text = messageTransform ? messageTransform->GetComponent<engine::Text>() : nullptr) {
    text->text = toast.msg;
  } else {
    engine::Log::Warn("Toast \"{}\" has no message text", gameObject().name);
  }
  // The delayed callbacks can outlive the toast, so they hold a Ref and test it before use.
  engine::Ref<Toast> self(this);
  Timer::Schedule(*this, 0.0f, [self] {
    if (self) self->Resize();
  });
  SetChildrenActive(true);
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("show", true);
  isShowing = true;
  // Real time, so a toast closes while the game is stopped too.
  engine::Tweens::DelayedCall(
      toast.time,
      [self] {
        if (self) self->Hide();
      },
      true);
}

void Toast::Hide() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("show", false);
  engine::Ref<Toast> self(this);
  engine::Tweens::DelayedCall(
      kFadeSeconds,
      [self] {
        if (!self) return;
        self->SetChildrenActive(false);
        self->isShowing = false;
        if (!self->queue.empty()) {
          AToast next = std::move(self->queue.front());
          self->queue.pop();
          self->Show(next);
        }
      },
      true);
}

void Toast::Resize() {
  if (!messageTransform || !backgroundTransform) return;
  auto* text = messageTransform->GetComponent<engine::Text>();
  if (!text) return;
  // The width goes in first because the wrapped height depends on it. A text preferring 900 is
  // capped at 600; if it then needs a height of 80, the background becomes 620 by 128.
  float width = std::min(text->preferredWidth(), kMaxTextWidth);
  messageTransform->SetSizeDelta({width, messageTransform->sizeDelta().y});
  glm::vec2 size(width, text->preferredHeight());
  messageTransform->SetSizeDelta(size);
  backgroundTransform->SetSizeDelta(size + glm::vec2(kPadWidth, kPadHeight));
}

void Toast::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<Toast>("Toast")
      .Field("backgroundTransform", &Toast::backgroundTransform)
      .Field("messageTransform", &Toast::messageTransform);
}
