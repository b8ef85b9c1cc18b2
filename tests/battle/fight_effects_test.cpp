// Battle effects in the running game: each comes from its pre-filled pool and goes back to it on time, the cash brick's burst is
// tinted, and the light trail ends exactly on the frame edge it chose, wherever it starts.
#include <gtest/gtest.h>

#include "battle/BrickLineAttr.h"
#include "battle/FightEffectController.h"
#include "battle/TextShowAni.h"
#include "engine/render/Effects.h"
#include "harness/GameHarness.h"
#include "play/GameController.h"
#include "pool/GameFactory.h"
#include "runtime/GameObjectCenter.h"

namespace {

// Each test boots its own game and borrows raw pointers to its effect controller and factory,
// which are valid only while that game lives.
class FightEffects : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(game.Boot());
    game.HoldFire();  // no brick breaks behind the test's back
    effects = FightEffectController::Instance();
    factory = GameController::Instance()->gameFactory.get();
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(factory, nullptr);
  }
  // Counts the objects resting in the pool, so the number drops by one while an effect is showing
  // and recovers when it returns.
  size_t Pooled(PoolId id) const { return factory->PooledCount(static_cast<int>(id)); }

  harness::GameHarness game;
  FightEffectController* effects = nullptr;
  GameFactory* factory = nullptr;
};

TEST_F(FightEffects, EachEffectGoesBackToItsPoolOnTime) {
  const glm::vec3 at(2.0f, 1.0f, -30.0f);
  struct Case {
    PoolId pool;
    float lifetime;
    std::function<void()> create;
  } cases[] = {
      {PoolId::Effect_Chips_Reward, 0.6f, [&] { effects->CreatOneChipsEff(at); }},
      {PoolId::Effect_Brick_Miss, 0.5f, [&] { effects->CreateOneBreakEff(at, BrickType::Normal_1); }},
      {PoolId::Effect_Boss_Brick, 1.0f, [&] { effects->CreateOneBossBreakEff(at); }},
  };
  engine::GameObject* sparkle = nullptr;
  for (const Case& c : cases) {
    // Filled before the battle: the effect comes out of the pool, nothing is instantiated.
    const size_t before = Pooled(c.pool);
    ASSERT_GT(before, 0u) << PoolIdName(static_cast<int>(c.pool));
    // An unchanged object count after the create call shows that the effect was reused from the
    // pool and not newly built.
    const size_t objects = game->objectCount();
    c.create();
    EXPECT_EQ(game->objectCount(), objects) << PoolIdName(static_cast<int>(c.pool));
    // The sparkle is caught while it is the active child. Its pointer stays usable afterwards,
    // because the pool keeps the object instead of destroying it.
    if (c.pool == PoolId::Effect_Chips_Reward) {
      for (engine::Transform* child : effects->transform().children()) {
        if (child->gameObject().activeSelf()) sparkle = &child->gameObject();
      }
    }
    // The two waits bracket the lifetime. For 0.6 seconds the effect must still be out at 0.5 and
    // back in its pool at 0.7.
    game.RunFor(c.lifetime - 0.1f);
    EXPECT_EQ(Pooled(c.pool), before - 1) << PoolIdName(static_cast<int>(c.pool)) << " still showing";
    game.RunFor(0.2);
    EXPECT_EQ(Pooled(c.pool), before) << PoolIdName(static_cast<int>(c.pool));
  }
  // The sparkle rose 0.8 before it went back.
  ASSERT_NE(sparkle, nullptr);
  EXPECT_FALSE(sparkle->activeSelf());
  // The position survives the return to the pool, so the end of the rise can still be read: 1.0
  // plus 0.8 gives 1.8.
  EXPECT_NEAR(sparkle->transform().position().y, at.y + 0.8f, 1e-4f);
}

TEST_F(FightEffects, ACashBrickBurstsInTheSceneGreenAndOthersInWhite) {
  // The cash brick goes first, so a tint left on a burst that is handed out again would show up in
  // the white case.
  for (BrickType type : {BrickType::USD_2, BrickType::Normal_2}) {
    effects->CreateOneBreakEff(glm::vec3(0.0f), type);
    engine::GameObject* burst = nullptr;
    for (engine::Transform* child : effects->transform().children()) {
      if (child->gameObject().activeSelf()) burst = &child->gameObject();
    }
    ASSERT_NE(burst, nullptr);
    game.Step();
    const engine::Color expected = type == BrickType::USD_2 ? effects->greeColor : engine::Color::white();
    EXPECT_EQ(burst->GetComponent<engine::ParticleSystem>()->startColor, expected);
    EXPECT_GT(burst->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
    // Longer than the burst's half second, so the next round finds only its own burst active.
    game.RunFor(0.6);
  }
}

TEST_F(FightEffects, AnEliteArrivalIsACopyOfItsTemplateGoneAfterHalfASecond) {
  const size_t before = game->objectCount();
  effects->CreateOneEliteAni(BrickType::Elite_1, glm::vec3(0.0f, 1.0f, -40.0f));
  effects->CreateOneEliteAni(BrickType::Elite_2, glm::vec3(0.0f, 1.0f, -40.0f));
  // Unlike the pooled effects, each arrival adds an object to the game, and the count must fall
  // back once both are destroyed.
  EXPECT_EQ(game->objectCount(), before + 2);
  game.RunFor(0.6);
  EXPECT_EQ(game->objectCount(), before);
}

TEST_F(FightEffects, AFloatingAmountRisesSixtyUnitsAndGoesBackToItsPool) {
  for (auto [pool, tag] : {std::pair{PoolId::Effect_Coin_Text, 1}, std::pair{PoolId::Effect_Chip_Text, 2}}) {
    engine::GameObject* text = factory->Get(static_cast<int>(pool), true);
    ASSERT_NE(text, nullptr);
    auto* ani = text->GetComponent<TextShowAni>();
    ASSERT_NE(ani, nullptr);
    ani->Init(tag);
    ani->SetAmount("+$0.25", "");
    EXPECT_FLOAT_EQ(ani->GetAmountScale(), 0.7f);
    const float start = text->transform().localPosition().y;
    game.RunFor(0.4);
    EXPECT_GT(ani->GetAmountScale(), 0.7f);
    EXPECT_LT(text->transform().localPosition().y - start, 60.0f);
    game.RunFor(0.3);  // past 60 units, then 0.3 s of real time
    EXPECT_TRUE(ani->mRemoving);
    // The rise advances frame by frame and can step past 60 before it stops, hence the margin of
    // 2.5 units.
    EXPECT_LE(text->transform().localPosition().y - start, 62.5f);
    game.RunFor(0.35);
    EXPECT_EQ(Pooled(pool), 1u) << tag;
  }
}

TEST_F(FightEffects, ATrailEndsExactlyOnTheFrameEdgeItChoseWhereverItStarts) {
  GameObjectCenter* center = GameObjectCenter::Instance();
  const glm::vec3 e1 = center->lineEnd1->position(), e2 = center->lineEnd2->position();
  // The two ends must be the low and the high corner of the frame, since the range checks below
  // use e1 as the minimum and e2 as the maximum.
  ASSERT_LT(e1.x, e2.x);
  ASSERT_LT(e1.z, e2.z);
  const glm::vec3 starts[] = {{0, 1, -40}, {-12, 1, -20}, {14, 1, -75}, {40, 1, 200}, {-60, 1, -300}};
  // Edges are numbered 1 to 4, so slot 0 stays unused.
  int edges[5] = {};
  // Twelve rounds of five starts give 60 trails, enough draws for the weighting of the edges to
  // show in the counts.
  for (int round = 0; round < 12; ++round) {
    for (const glm::vec3& s : starts) {
      effects->CreateOneLineAni(s);
      // Counted after the trail has left the pool, so its return shows as one more, not as the
      // same number.
      const size_t before = Pooled(PoolId::Effect_Line);
      BrickLineAttr* line = nullptr;
      for (engine::Transform* child : center->lineParent->children()) {
        auto* l = child->gameObject().GetComponent<BrickLineAttr>();
        if (l && child->gameObject().activeSelf()) line = l;
      }
      ASSERT_NE(line, nullptr);
      const glm::vec3 end = line->endPos;
      ++edges[line->line];
      switch (line->line) {
        case 1: EXPECT_EQ(end.z, e1.z + 0.7f); break;
        case 2: EXPECT_EQ(end.x, e2.x); break;
        case 3: EXPECT_EQ(end.z, e2.z); break;
        case 4: EXPECT_EQ(end.x, e1.x); break;
        default: ADD_FAILURE() << "edge " << line->line;
      }
      // Edges 1 and 3 fix z and leave x free, while 2 and 4 do the reverse. The free coordinate
      // has to stay between the corners, at least 1 unit above the low one.
      if (line->line == 1 || line->line == 3) {
        EXPECT_GE(end.x, e1.x + 1.0f);
        EXPECT_LE(end.x, e2.x);
      } else {
        EXPECT_GE(end.z, e1.z + 1.0f);
        EXPECT_LE(end.z, e2.z);
      }
      EXPECT_EQ(end.y, BrickLineAttr::kY);
      game.RunFor(2.2);  // at most 5 legs of 0.35 s, then half a second of fading
      ASSERT_EQ(Pooled(PoolId::Effect_Line), before + 1);
      EXPECT_NEAR(line->transform().position().x, end.x, 1e-3f);
      EXPECT_NEAR(line->transform().position().z, end.z, 1e-3f);
      // The trail's points must be cleared on return, or the next use would draw a streak from the
      // old end to the new start.
      EXPECT_EQ(line->GetComponent<engine::TrailRenderer>()->positionCount(), 0);
    }
  }
  // With 60 trails, about 36 should pick edge 1, while the other three edges share the remaining
  // 24.
  EXPECT_GT(edges[1], edges[2]);  // the far edge weighs 60 of 100
}

}  // namespace
