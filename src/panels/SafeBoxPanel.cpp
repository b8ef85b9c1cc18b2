/*
 * Runs the key-operated prize box, from the main view through the opening animation to the result
 * view. OnClickOpen checks for a key and starts the Opening coroutine, which waits out the
 * animation and then calls ShowResult; that draws and credits the prize through RandomReward
 * before showing it. OnClickGet goes round again while keys remain. The opening_ flag covers the
 * time between the key check and the moment the key is spent, and OnDisable resets the views and
 * the flag for the next show.
 */
#include "panels/SafeBoxPanel.h"

#include <fmt/format.h>

#include <string>

#include "audio/LMSound2D.h"
#include "config/GameConfig.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "locale/LocalManager.h"
#include "net/Platform.h"
#include "panels/RewardRows.h"
#include "play/Managers.h"
#include "runtime/GameObjectCenter.h"
#include "ui/ChildBinder.h"
#include "util/GameTools.h"

namespace {
constexpr const char* kOpenState = "Open box";
constexpr const char* kCardSprites[3] = {"UI/Sprite/icon_card_2", "UI/Sprite/icon_card_5", "UI/Sprite/icon_card_10"};

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void SetIcon(engine::GameObject* slot, const engine::Sprite& sprite) {
  engine::Transform* icon = slot ? slot->transform().Find("icon") : nullptr;
  if (auto* image = icon ? icon->gameObject().GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}
}  // namespace

void SafeBoxPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(keyCount, "Panel/key_bg/key_count").Bind(mainView, "Panel").Bind(rewardView, "RewardPanel");
  // The same "3Dbox" node is bound twice, once as the object to show and hide and once as its
  // animator.
  ui.Bind(box3d, "3Dbox").Bind(animator, "3Dbox");
  ui.Bind(title, "Panel/Content/Title").Bind(rewardContainer, "Panel/Content/RewardContainer");
  ui.Bind(boxPicture, "Panel/Content/Box");
  ui.Button("Panel/BtnClose", [this] { OnClickClose(); });
  ui.Button("Panel/BtnOpen", [this] { OnClickOpen(); });
  ui.Bind(btnOpen, "Panel/BtnOpen").Bind(openAnimator, "Panel/BtnOpen");
  ui.Button("RewardPanel/BtnClose", [this] { OnClickClose(); });
  ui.Bind(resultTitle, "RewardPanel/title").Bind(resultContent, "RewardPanel/bg");
  ui.Bind(chipsSlot, "RewardPanel/bg/chips").Bind(gemsSlot, "RewardPanel/bg/gems").Bind(cardSlot, "RewardPanel/bg/card");
  ui.Button("RewardPanel/BtnGet", [this] { OnClickGet(); });
  ui.Bind(btnGet, "RewardPanel/BtnGet").Bind(getAnimator, "RewardPanel/BtnGet").Bind(btnGetImage, "RewardPanel/BtnGet/Image");
}

void SafeBoxPanel::WriteKeys() {
  if (keyCount) keyCount->text = fmt::format("x{}", Data().GetKey());
}

// Each step pops in after the one before; the last button starts its pulse once all are in.
void SafeBoxPanel::PopIn(std::initializer_list<engine::Transform*> steps, engine::Animator* last) {
  // A sequence still running from the previous view would go on scaling its own steps, so it is
  // stopped before a new one is built.
  popIn_.Kill();
  popIn_ = engine::Tweens::CreateSequence();
  bool first = true;
  for (engine::Transform* t : steps) {
    if (!t) continue;
    t->SetLocalScale(glm::vec3(0.0f));
    // The pause runs from the end of one pop to the start of the next. With three steps the pops
    // start at 0, 0.35 and 0.70 seconds, the last ends at 0.80, and the pulse starts at 1.10.
    if (!first) popIn_.AppendInterval(dtTime);
    popIn_.Append(engine::Tweens::Scale(*t, 1.0f, aniTime).SetEase(engine::Ease::OutBack));
    first = false;
  }
  if (last) last->SetEnabled(false);
  // The callback runs later and the animator may be null from the start, so it holds a Ref and
  // tests it before use.
  engine::Ref<engine::Animator> pulse(last);
  popIn_.AppendInterval(0.3f).AppendCallback([pulse] {
    if (pulse) pulse->SetEnabled(true);
  });
  popIn_.SetUpdate(true);
}

void SafeBoxPanel::OnEnable() {
  opening_ = false;
  Show(mainView, true);
  Show(rewardView, false);
  Show(box3d, false);
  WriteKeys();
  PopIn({title.get(), rewardContainer.get(), boxPicture.get(), btnOpen.get()}, openAnimator.get());
}

// Closing the panel during the opening stops the coroutine before ShowResult. Nothing is paid then
// and no key is lost, because the key is spent only in RandomReward.
void SafeBoxPanel::OnDisable() {
  StopAllCoroutines();
  popIn_.Kill();
  opening_ = false;
  Show(mainView, true);
  Show(rewardView, false);
  if (openAnimator) openAnimator->SetEnabled(false);
  if (getAnimator) getAnimator->SetEnabled(false);
}

void SafeBoxPanel::OnClickOpen() {
  // Sent ahead of both checks, so taps that open nothing are reported too.
  Platform::EventTrigger("LuxuryBox_click_open");
  if (opening_) return;  // a second tap while the box opens opens nothing more
  if (Data().GetKey() <= 0) {
    GameTools::ShowMessage(LocalManager::Instance().LocalText(LanguageID::string_outof_keys), 1.2f);
    return;
  }
  // The key is only checked here and is spent later in RandomReward. Without this flag, further
  // taps during the animation could start several openings on one key.
  opening_ = true;
  Show(mainView, false);
  Show(rewardView, false);
  Show(box3d, true);
  if (animator) animator->Play(kOpenState);
  StartCoroutine(Opening());
}

engine::Routine SafeBoxPanel::Opening() {
  const float clip = animator ? animator->GetClipLength(kOpenState) : 0.0f;
  // The sound starts one second before the clip ends and the result follows 1.5 seconds after it:
  // a 3 second clip gives the sound at 2 and the result at 3.5. A missing animator or a clip under
  // one second makes the first wait zero.
  co_await engine::WaitRealtime(std::max(clip - 1.0f, 0.0f));
  LMSound2D::PlayEffectOneShot("safe_box", 1.0f);
  co_await engine::WaitRealtime(1.5f);
  ShowResult();
}

void SafeBoxPanel::ShowResult() {
  // Must run before the GetKey test below: the draw spends a key, and btnGetImage is to show only
  // if another one is left.
  RandomReward();
  opening_ = false;
  Show(box3d, false);
  Show(btnGetImage, Data().GetKey() > 0);
  Show(rewardView, true);
  PopIn({resultTitle.get(), resultContent.get(), btnGet.get()}, getAnimator.get());
}

void SafeBoxPanel::RandomReward() {
  GameData& data = Data();
  const GameConfig& config = GameConfig::Values();
  int low = config.bChipsMin, high = config.bChipsMax;
  // A range configured the wrong way round is logged and swapped rather than passed to the random
  // draw.
  if (low > high) {
    engine::Log::Warn("Safe box chips: bChipsMin {} above bChipsMax {}, swapped", low, high);
    std::swap(low, high);
  }
  chipCount = engine::Random::RangeInt(low, high + 1);
  if (chipsSlot) {
    if (engine::Text* t = reward_text::AmountOf(chipsSlot.get())) t->text = GameTools::StringFormatShort(engine::BigInteger(chipCount), 0);
  }

  gemsType = GemsConfig::GetOneGemsFromBox();
  // A gemsType of 0 means no gems were drawn; the count is then 0 and the slot stays hidden.
  gemsCount = gemsType ? GemsConfig::GetGemsCountByID(gemsType) : 0;
  Show(gemsSlot, gemsType != 0 && gemsCount > 0);
  if (gemsType && gemsCount > 0 && gemsSlot) {
    if (engine::Text* t = reward_text::AmountOf(gemsSlot.get())) t->text = fmt::format("x{}", gemsCount);
    if (GameObjectCenter* c = GameObjectCenter::Instance()) SetIcon(gemsSlot.get(), c->GetGemsSprById(gemsType));
  }

  payPalCard = GemsConfig::GetOnePayPalCard();
  Show(cardSlot, payPalCard.has_value());
  if (payPalCard) {
    if (cardSlot) {
      if (engine::Text* t = reward_text::AmountOf(cardSlot.get())) t->text = fmt::format("x{}", payPalCard->amount);
      // The card index counts from 1, so index 2 picks kCardSprites[1]. The clamp only keeps the
      // picture lookup inside the array; the credit below uses the index as drawn.
      SetIcon(cardSlot.get(), engine::Resources::LoadSprite(kCardSprites[std::clamp(payPalCard->index, 1, 3) - 1]));
    }
    data.AddPaypalCard(payPalCard->index, payPalCard->amount);
  }

  // The key and the prizes are settled in one call with no wait between them, so closing the panel
  // cannot separate the spending from the payment.
  data.UseKey(false);
  data.AddChips(engine::BigInteger(chipCount), true, false, false);
  if (gemsType != 0 && gemsCount != 0) data.AddGesmByID(gemsType, gemsCount, true);
}

// Pays nothing itself, since the prize was credited before the result appeared. With a key left it
// opens the box again, otherwise it closes the panel; leaving by the close button therefore
// forfeits nothing.
void SafeBoxPanel::OnClickGet() {
  if (Data().GetKey() > 0) {
    OnClickOpen();
    return;
  }
  HideSelf(*this);
}

void SafeBoxPanel::OnClickClose() { HideSelf(*this); }

void SafeBoxPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<SafeBoxPanel>("SafeBoxPanel").Inherit<UIPanelBase>();
}
