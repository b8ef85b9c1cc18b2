/*
 * Turns mouse or touch input into aim points for the fighting turrets. Each frame Update picks one
 * of press, move or release; a press off the interface sets startAim, and moves count only while
 * it is set. Points pass through GetPosition to TankAimPosSmooth, which filters them before the
 * turrets and the HUD marker receive them. Release clears startAim and restores automatic aim.
 */
#include "battle/TankFightController.h"

#include "board/TankController.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "play/Managers.h"
#include "turret/TankAttr.h"

using engine::Input;
using engine::TouchPhase;

namespace {


// The aim marker is the HUD's; the turrets aim whether or not it is there.
template <class E, class... A>
void TellHud(E event, const A&... args) {
  LM::EventCenter::Get().DispatchIfHeard(event, args...);
}

// Every turret in a battle slot that is fighting.
template <class F>
void ForEachFightingTank(F&& f) {
  TankController* board = TankController::Instance();
  if (!board) return;
  // Covers the first five slots, or fewer if the board's list is shorter; empty slots are skipped.
  for (int i = 0; i < 5 && i < static_cast<int>(board->mTanks.size()); ++i) {
    engine::GameObject* tank = board->mTanks[static_cast<size_t>(i)].get();
    TankAttr* attr = tank ? tank->GetComponent<TankAttr>() : nullptr;
    if (attr && attr->GetTankState() == TankState::Fighting) f(*attr);
  }
}

}  // namespace

void TankFightController::Update() {
  const bool touched = Input::touchCount() > 0;
  // Without a touch the phase is a neutral Stationary, so GetTouch is not called and just the
  // mouse tests can match.
  const TouchPhase phase = touched ? Input::GetTouch(0).phase : TouchPhase::Stationary;
  if (Input::GetMouseButtonDown(0) || (touched && phase == TouchPhase::Began)) {
    BeginAim();
  } else if (Input::GetMouseButton(0) || (touched && phase == TouchPhase::Moved)) {
    MovedAim();
  } else if (Input::GetMouseButtonUp(0) ||
             (touched && (phase == TouchPhase::Ended || phase == TouchPhase::Canceled))) {
    TankCanelAim();
  }
}

void TankFightController::BeginAim() {
  // Leaves startAim false, so a press that began on a button cannot start aiming by sliding onto
  // the field.
  if (CheckGuiRaycastObjects()) return;
  startAim = true;
  TankAimPosSmooth(GetPosition());
}

void TankFightController::MovedAim() {
  if (startAim) TankAimPosSmooth(GetPosition());
}

void TankFightController::TankCanelAim() {
  startAim = false;
  // Runs on every release, even when the press never began an aim; setting the flag again then
  // changes nothing.
  ForEachFightingTank([](TankAttr& t) { t.autoAim = true; });
  TellHud(GEventConst::gHideAimPoint);
}

bool TankFightController::CheckGuiRaycastObjects() const {
  engine::EventSystem* events = engine::EventSystem::current();
  glm::vec2 screen;
  // The order matters: screen holds no usable value until PrimaryPointer has succeeded.
  return events && Input::PrimaryPointer(screen) && events->IsPointerOverUi(screen);
}

glm::vec3 TankFightController::GetPosition() const {
  glm::vec2 screen;
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !Input::PrimaryPointer(screen)) return glm::vec3(0.0f);
  const engine::Ray ray = camera->ScreenPointToRay(screen);
  auto hit = engine::Physics::Raycast(ray.origin, ray.direction, kRayLength, kFieldLayerMask);
  // Zero serves as "no point": its z of 0 is greater than -3.5, so TankAimPosSmooth drops it and
  // the turrets keep their aim.
  if (!hit) return glm::vec3(0.0f);
  return transform().InverseTransformDirection(hit->point);
}

void TankFightController::TankAimPosSmooth(const glm::vec3& pos) {
  // A z of -3 is dropped, a z of -5 is aimed at.
  if (pos.z > kNearestAimZ) return;
  // While a tank is being dragged on the board the same finger must not steer the turrets as well.
  if (TankController* board = TankController::Instance(); board && board->mIsDrag) return;
  ForEachFightingTank([&pos](TankAttr& t) { t.HandAim(pos); });
  TellHud(GEventConst::gMoveAimPoint, pos);
}

void TankFightController::RegisterType() {
  engine::TypeRegistry::Global().Register<TankFightController>("TankFightController");
}
