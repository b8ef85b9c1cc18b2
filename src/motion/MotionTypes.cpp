/*
 * Ties the names used in scene files to the motion components and to the members a file may set.
 * Plain members go through Field(), while enums go through EnumField(), which adds its own reader
 * and writer.
 */
#include "motion/MotionTypes.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "motion/AutoMoveLoop.h"
#include "motion/AutoRoate.h"
#include "motion/AutoScale.h"
#include "motion/AutoShake.h"
#include "motion/CameraAdjust.h"
#include "motion/RealParticleSystem.h"
#include "motion/TargetAttr.h"

using namespace engine;

namespace {

// Enums are written by name ("Z") or by number in files; anything else is reported and ignored.
template <class T, class E, size_t N>
void EnumField(TypeBuilder<T>& b, std::string name, E T::*member, const std::array<const char*, N>& names) {
  // A value's place in `names` is its enum number, so the enum must count up from 0 in the same
  // order: with kAxes, both "Y" and 1 give RoateN::Y. A bad value leaves the member at its
  // default. Saving writes the name, even if the file had the number. The lambdas copy `names`,
  // because callers pass temporaries that are gone once this returns.
  b.Property(
      name,
      [member, names](T& c, const nlohmann::json& j, BuildContext& ctx) {
        for (size_t i = 0; i < N; ++i) {
          if ((j.is_string() && j.get_ref<const std::string&>() == names[i]) ||
              (j.is_number_integer() && j.get<long long>() == static_cast<long long>(i))) {
            c.*member = static_cast<E>(i);
            return;
          }
        }
        Log::Error("Bad value for {}: {} is not one of its names", ctx.currentField, j.dump());
      },
      [member, names](const T& c, WriteContext&) { return nlohmann::json(names[static_cast<size_t>(c.*member)]); });
}

// The order must match RoateN, whose numbers also index the vector in AboutAxis().
constexpr std::array<const char*, 3> kAxes = {"X", "Y", "Z"};

}  // namespace

void RegisterMotionTypes() {
  auto& types = TypeRegistry::Global();

  auto move = types.Register<AutoMoveLoop>("AutoMoveLoop");
  // With a single name in the list, just "Y" or 0 is accepted.
  EnumField(move, "moveType", &AutoMoveLoop::moveType, std::array<const char*, 1>{"Y"});

  auto roate = types.Register<AutoRoate>("AutoRoate");
  roate.Field("time360", &AutoRoate::time360);
  EnumField(roate, "n", &AutoRoate::n, kAxes);

  auto roateBreak = types.Register<AutoRoateBreak>("AutoRoateBreak");
  roateBreak.Field("time360", &AutoRoateBreak::time360).Field("number", &AutoRoateBreak::number);
  EnumField(roateBreak, "n", &AutoRoateBreak::n, kAxes);

  types.Register<AutoScale>("AutoScale")
      .Field("miniScale", &AutoScale::miniScale)
      .Field("maxScale", &AutoScale::maxScale)
      .Field("time", &AutoScale::time);

  // Its one field is the running sequence, nothing a file sets.
  types.Register<AutoScaleLoop>("AutoScaleLoop");

  auto shake = types.Register<AutoShake>("AutoShake");
  EnumField(shake, "shakeType", &AutoShake::shakeType, std::array<const char*, 1>{"Z"});

  types.Register<CameraAdjust>("CameraAdjust").Field("trans", &CameraAdjust::trans);
  types.Register<RealParticleSystem>("RealParticleSystem").Field("mParticle", &RealParticleSystem::mParticle);

  types.Register<TargetAttr>("TargetAttr")
      .Field("go1", &TargetAttr::go1)
      .Field("go2", &TargetAttr::go2)
      .Field("v31", &TargetAttr::v31)
      .Field("v32", &TargetAttr::v32);
}
