/*
 * Moves a pooled text upwards in fixed steps while its amount grows, then hands it back to its
 * pool after a short delay. Init must run after the text is placed, since the rise is measured
 * from the position it finds, and it resets what the last use changed.
 */
#include "battle/TextShowAni.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"

engine::Text* TextShowAni::Amount() const {
  engine::Transform* t = transform().Find("Amount");
  return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}

void TextShowAni::Init(int tag) {
  mOriginalPos = glm::vec2(transform().localPosition());
  // Undoes the growth left from an earlier use of the pooled object.
  SetAmountScale(0.7f);
  mRemoving = false;
  rewardTag = tag;
}

void TextShowAni::SetAmount(const std::string& amount, const std::string&) {
  if (engine::Text* text = Amount()) text->text = amount;
}

void TextShowAni::SetAmountSize(int size) {
  if (engine::Text* text = Amount()) text->fontSize = size;
}

int TextShowAni::GetAmountSize() const {
  engine::Text* text = Amount();
  return text ? text->fontSize : 0;
}

void TextShowAni::SetAmountScale(float v) {
  if (engine::Text* text = Amount()) {
    // Only x and y grow; z keeps its value.
    const float z = text->transform().localScale().z;
    text->transform().SetLocalScale(glm::vec3(v, v, z));
  }
}

float TextShowAni::GetAmountScale() const {
  engine::Text* text = Amount();
  return text ? text->transform().localScale().x : 0.0f;
}

void TextShowAni::FixedUpdate() {
  if (mRemoving) return;
  const glm::vec3 p = transform().localPosition();
  // At 120 units a second the rise takes about half a second. With a 0.02 second step that is 2.4
  // units each, so some 26 steps, in which the scale goes from 0.7 to about 0.96.
  if (p.y - mOriginalPos.y > 60.0f) {
    // Set before the delayed call, so later steps neither move the text nor schedule a second
    // return.
    mRemoving = true;
    const int pool = rewardTag == 1 ? static_cast<int>(PoolId::Effect_Coin_Text) : static_cast<int>(PoolId::Effect_Chip_Text);
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::Tweens::DelayedCall(
        0.3f,
        [self, pool] {
          // The object may have been destroyed or already put away during the delay; returning it
          // again would be wrong.
          if (!self || !self->activeSelf()) return;
          if (GameFactory* factory = Factory()) {
            factory->Reclaim(pool, self.get());
          } else {
            self->SetActive(false);
          }
        },
        true);
    return;
  }
  transform().SetLocalPosition(p + glm::vec3(0.0f, 120.0f * engine::Time::fixedDeltaTime(), 0.0f));
  SetAmountScale(GetAmountScale() + 0.01f);
}

void TextShowAni::RegisterType() {
  engine::TypeRegistry::Global().Register<TextShowAni>("TextShowAni").Field("rewardTag", &TextShowAni::rewardTag);
}
