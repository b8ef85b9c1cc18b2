#include "app/BackKey.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "panels/QuitDialog.h"
#include "ui/UIPanelManager.h"
#include "util/Common.h"

void BackKey::Awake() {
  engine::Ref<BackKey> self(this);
  gameObject().world().app().wantsToQuit = [self] { return !self || self->OnWindowClose(); };
}

void BackKey::OnDestroy() { gameObject().world().app().wantsToQuit = nullptr; }

void BackKey::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBackKey();
}

// A panel that opens while the question is up (a boss beaten just before) goes to the top of the
// canvas; the question stays above it, where the player's answer lands.
void BackKey::LateUpdate() {
  QuitDialog* question = asking_.get();
  if (!question) return;
  engine::Transform& t = question->transform();
  if (t.parent() && t.GetSiblingIndex() != t.parent()->childCount() - 1) t.SetAsLastSibling();
}

void BackKey::OnBackKey() {
  // While the question leaves, the key waits for it to be gone.
  if (QuitDialog* question = asking_.get()) {
    question->OnClickNo();
    return;
  }
  UIPanelManager* panels = UIPanelManager::Instance();
  if (panels && panels->Back()) return;
  if (!NobodyToAsk()) Ask();
}

bool BackKey::OnWindowClose() {
  // Asked already: a second close is the answer.
  if ((asking_ && !asking_->hiding()) || NobodyToAsk()) return true;
  return !Ask();
}

// A suspended world lies under a full-screen video and would not show the question until it ends.
bool BackKey::NobodyToAsk() const {
  engine::World& world = gameObject().world();
  return world.suspended() || world.FindObjectOfType<ScriptedPlayer>(true) != nullptr;
}

bool BackKey::Ask() {
  UIPanelManager* panels = UIPanelManager::Instance();
  engine::GameObject* copy = Common::InstantiateTemplate(dialog, panels ? &panels->transform() : nullptr);
  QuitDialog* question = copy ? copy->GetComponent<QuitDialog>() : nullptr;
  if (!question) {
    engine::Log::Error("BackKey: {} holds no QuitDialog; the game quits without asking", dialog);
    if (copy) engine::Destroy(copy);
    return false;
  }
  copy->transform().SetAsLastSibling();
  asking_ = engine::Ref<QuitDialog>(question);
  question->Show({}, DialogBase::DialogPopupMode::ScaleOutbackWithAlpha);
  return true;
}

void BackKey::RegisterType() {
  engine::TypeRegistry::Global().Register<BackKey>("BackKey").Field("dialog", &BackKey::dialog);
}
