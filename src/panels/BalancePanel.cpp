/*
 * Flies pooled items from a launch area to a counter and pays the reward on landing. The static
 * fly-in calls find the panel, the ShowGet methods describe the flight, and Fly parks the finish
 * in a slot of flights_ and animates the items. Item 0 carries a ticket for that slot, and Land
 * trades it for the finish once. Losing focus or quitting lands everything early and then commits
 * the save, so that what the finishes changed is included.
 */
#include "panels/BalancePanel.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "battle/BrickAttr.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"
#include "runtime/GameObjectCenter.h"

namespace {
// Plays a fly-in on the scene's currency bar; without one, `finish` runs at once when `pays`, so the
// reward waiting for the fly-in is still paid.
template <class Show>
void FlyIn(Show show, BalancePanel::Finish finish, bool pays = true) {
  // The finish goes either to the panel or to the direct call, never to both, so the reward cannot
  // be paid twice.
  if (BalancePanel* panel = BalancePanel::Instance()) {
    show(*panel, std::move(finish));
  } else if (finish && pays) {
    finish();
  }
}
}  // namespace

void BalancePanel::OnAwake() {
  BrickAttr::coinFlyIn = &BalancePanel::CoinFlyIn;  // it pays at once itself when no panel is left
}

void BalancePanel::CoinFlyIn(Finish finish, int min, int max) {
  FlyIn([=](BalancePanel& p, Finish f) { p.ShowGetCoinAnimation(std::move(f), min, max); }, std::move(finish));
}

void BalancePanel::ChipFlyIn(Finish finish, int min, int max) {
  FlyIn([=](BalancePanel& p, Finish f) { p.ShowGetChipAnimation(std::move(f), min, max); }, std::move(finish));
}

void BalancePanel::KeysFlyIn(Finish finish) {
  FlyIn([](BalancePanel& p, Finish f) { p.ShowGetKeysAnimation(std::move(f)); }, std::move(finish));
}

void BalancePanel::GemsFlyIn(int id, Finish finish, int min, int max) {
  // No gems fly for a count of 0, and then nothing is paid either.
  FlyIn([=](BalancePanel& p, Finish f) { p.ShowGetGemsAnimation(id, std::move(f), min, max); }, std::move(finish),
        std::max(min, max) > 0);
}

namespace {
int Count(int min, int max) {
  // The bounds may come in either order. RangeInt leaves out its upper end, hence the + 1:
  // Count(5, 3) becomes RangeInt(3, 6) and gives 3, 4 or 5.
  if (max < min) std::swap(min, max);
  return engine::Random::RangeInt(min, max + 1);
}
}  // namespace

void BalancePanel::ShowGetCoinAnimation(Finish finish, int min, int max) {
  // The two time values belong together: the final approach starts at 0.6 s and lasts 1.0 s, so it
  // ends at 1.6 s, just when the climb does. Change one and the item reaches the counter's height
  // and its column at different moments. The key and gem flights keep the same sum, 0.6 + 1.4 =
  // 2.0.
  Fly({static_cast<int>(PoolId::Coin_Ani), coin_start_pos.get(), coin_pos.get(), 0.6f, {0, 300}, {-50, 100}, 1.6f, 100.0f,
       1.0f, 0},
      Count(min, max), std::move(finish));
}

void BalancePanel::ShowGetChipAnimation(Finish finish, int min, int max) {
  Fly({static_cast<int>(PoolId::Chip_Ani), chip_start_pos.get(), chip_pos.get(), 0.6f, {0, 200}, {-50, 100}, 1.6f, 100.0f,
       1.0f, 0},
      Count(min, max), std::move(finish));
}

void BalancePanel::ShowGetKeysAnimation(Finish finish) {
  Fly({static_cast<int>(PoolId::key_Ani), safebox_start_pos.get(), safebox_pos.get(), 1.0f, {0, 100}, {-50, 50}, 2.0f,
       100.0f, 1.4f, 0},
      1, std::move(finish));
}

void BalancePanel::ShowGetGemsAnimation(int id, Finish finish, int min, int max) {
  const int count = Count(min, max);
  // This has to be caught before Fly, which runs the finish at once for a count of 0.
  if (count <= 0) return;  // nothing flies, and nothing lands to call `finish`
  Fly({static_cast<int>(PoolId::Gems_Ani), safebox_start_pos.get(), gems_pos.get(), 1.0f, {-100, 100}, {-100, 100}, 2.0f,
       -50.0f, 1.4f, id},
      count, std::move(finish));
}

void BalancePanel::LandAll() {
  // Tickets first: a finish may launch another flight, which waits for its own landing.
  std::vector<int> tickets;
  for (size_t slot = 0; slot < flights_.size(); ++slot) {
    if (flights_[slot].finish) tickets.push_back(Ticket(slot));
  }
  // A finish run here may start a flight in a slot just freed. That flight has a new serial, so
  // the tickets collected above do not land it.
  for (int ticket : tickets) Land(ticket);
}

int BalancePanel::Ticket(size_t slot) const {
  // The slot fills the low 16 bits and the serial the bits above: slot 2 with serial 3 gives
  // 196608 + 2 = 196610. The slot number must therefore stay below 65536.
  return static_cast<int>(slot) | static_cast<int>(flights_[slot].serial << 16);
}

void BalancePanel::Land(int ticket) {
  const size_t slot = static_cast<size_t>(ticket & 0xffff);
  // An old ticket fails here in one of two ways: the slot has a newer serial, or its finish has
  // already run. This lets an item that lands after LandAll pass without paying again.
  if (slot >= flights_.size() || Ticket(slot) != ticket || !flights_[slot].finish) return;
  // Taken out and cleared before the call, because the finish may launch another flight. That
  // flight may reuse this slot or grow the vector, which would move the function while it runs.
  Finish f = std::move(flights_[slot].finish);
  flights_[slot].finish = nullptr;
  f();
}

bool BalancePanel::InFlight() const {
  return std::any_of(flights_.begin(), flights_.end(), [](const Pending& p) { return bool(p.finish); });
}

void BalancePanel::OnApplicationFocus(bool hasFocus) {
  // With nothing in the air there is nothing to pay, and the commit is skipped; quitting commits
  // in either case.
  if (hasFocus || !InFlight()) return;
  LandAll();
  engine::SaveStore::CommitNow();
}

void BalancePanel::OnApplicationQuit() {
  LandAll();
  engine::SaveStore::CommitNow();
}

glm::vec3 BalancePanel::LocalOf(const engine::Transform& anchor) const {
  // Items become children of the panel and are moved in its local space, while the anchors may sit
  // under other parents.
  return transform().InverseTransformPoint(anchor.position());
}

void BalancePanel::Fly(const Flight& f, int count, Finish finish) {
  GameFactory* factory = Factory();
  // No landing would follow in these cases, so the finish runs now instead of waiting in a slot.
  if (!factory || !f.start || !f.end || count <= 0) {
    if (!f.start || !f.end) engine::Log::Warn("BalancePanel: a fly-in anchor is not set in the scene");
    if (finish) finish();
    return;
  }
  // A slot of the panel holds the finish; only item 0 lands it, and only once even if it is cut short.
  size_t slot = 0;
  while (slot < flights_.size() && flights_[slot].finish) ++slot;
  if (slot == flights_.size()) flights_.emplace_back();
  flights_[slot].finish = std::move(finish);
  // Each use of a slot changes its serial, so tickets from its earlier flights no longer match.
  // Kept to 15 bits, the serial leaves the ticket non-negative once shifted, and -1 stays free to
  // mean no ticket.
  flights_[slot].serial = (flights_[slot].serial + 1) & 0x7fff;
  const int ticket = Ticket(slot);
  const glm::vec3 start = LocalOf(*f.start);
  const glm::vec3 end = LocalOf(*f.end);
  bool launched = false;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* item = factory->Get(f.pool, true);
    // If the factory gives nothing part-way, the items already launched fly on, and item 0 among
    // them still pays.
    if (!item) break;
    item->transform().SetParent(&transform(), false);
    item->transform().SetAsLastSibling();
    const float dx = static_cast<float>(engine::Random::RangeInt(f.offsetX.x, f.offsetX.y));
    const float dy = static_cast<float>(engine::Random::RangeInt(f.offsetY.x, f.offsetY.y));
    item->transform().SetLocalPosition(glm::vec3(start.x + dx, start.y + dy, 0.0f));
    item->transform().SetLocalScale(glm::vec3(f.scale));
    if (f.gemId > 0) {
      if (auto* image = item->GetComponent<engine::Image>(); image && GameObjectCenter::Instance()) {
        image->sprite = GameObjectCenter::Instance()->GetGemsSprById(f.gemId);
      }
    }
    engine::Transform& t = item->transform();
    // Measured from the scattered start, not from the anchor: a coin launched 40 to the right
    // swings to 140.
    const float driftTo = t.localPosition().x + f.driftX;
    // The completion runs long after this call, when the flight description behind the reference
    // is gone, so it captures plain copies.
    const int pool = f.pool;
    const int lands = i == 0 ? ticket : -1;
    engine::Tweens::CreateSequence()
        .Insert(0.0f, engine::Tweens::LocalMoveY(t, end.y, f.flyY).SetEase(engine::Ease::Linear))
        .Insert(0.0f, engine::Tweens::LocalMoveX(t, driftTo, 1.0f).SetEase(engine::Ease::OutCirc))
        .Insert(0.6f, engine::Tweens::LocalMoveX(t, end.x, f.homeX).SetEase(engine::Ease::InCirc))
        .SetEase(engine::Ease::OutQuart)
        .SetUpdate(true)
        .SetTarget(*item)
        // Bound to the item, the completion never sees it destroyed; a pointer and two numbers need no heap.
        .OnComplete([item, pool, lands] {
          if (lands >= 0) {
            // Looked up again, since the panel may be gone by the time the item lands.
            if (BalancePanel* panel = Instance()) panel->Land(lands);
          }
          // The item goes back to its pool even when its ticket was already used up by an early
          // landing.
          if (GameFactory* factory = Factory()) factory->Reclaim(pool, item);
        });
    launched = true;
  }
  // Not even item 0 took off, so the reward is paid here and the slot becomes free again.
  if (!launched) Land(ticket);
}

void BalancePanel::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<BalancePanel>("BalancePanel")
      .Inherit<UIPanelBase>()
      .Field("coin_pos", &BalancePanel::coin_pos)
      .Field("chip_pos", &BalancePanel::chip_pos)
      .Field("coin_start_pos", &BalancePanel::coin_start_pos)
      .Field("chip_start_pos", &BalancePanel::chip_start_pos)
      .Field("safebox_pos", &BalancePanel::safebox_pos)
      .Field("safebox_start_pos", &BalancePanel::safebox_start_pos)
      .Field("gems_pos", &BalancePanel::gems_pos);
}
