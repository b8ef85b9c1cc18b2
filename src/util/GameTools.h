#pragma once
// Shared static helpers: the short and long display forms of big numbers, weighted draws,
// countdown texts, the revenue decimal parse, toasts, screen-position conversion and a few object
// helpers.
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/BigInteger.h"

namespace engine {
class Animator;
class GameObject;
class Random;
class Transform;
}  // namespace engine

class GameTools {
 public:
  // "K", "M", "B", "T", then "aa" … "zz": unit i stands for 1000^(i+1).
  static const std::vector<std::string>& UnitList();

  // 1234567 with 2 digits → "1.23M": the leading group, up to `digits` cut (not rounded) digits
  // of the next ones, and the unit. Below 1000 the number itself.
  static std::string StringFormatShort(const engine::BigInteger& temp, int digits);
  static std::string StringFormatShort(std::string_view temp, int digits);
  // 1234567 → "1,234K": always 4 to 6 grouped digits and a unit from a million on.
  static std::string StringFormatLong(const engine::BigInteger& temp);
  static std::string StringFormatLong(std::string_view temp);
  // The text as a 32-bit number with "," between thousands; empty or zero gives "0".
  static std::string FormatScientific(std::string_view temp);

  // Shows `msg` in the scene's toast for `delay` seconds of real time.
  static void ShowMessage(const std::string& msg, float delay);

  // A random index, each as likely as its weight; 0 when every weight is 0 (or there are none).
  static int RandomWeight(std::span<const int> pWeight);
  static int RandomWeight(std::span<const int> pWeight, engine::Random& random);

  // "hh:mm:ss" with isHours, else total minutes and seconds "mm:ss"; whole days are not shown.
  static std::string GetDateStrByTimeDt(long long timeDt, bool isHours);

  // "1.5E-05" and "0.0123" alike; a text that is no number logs a warning and gives 0.
  static double ChangeDataToD(std::string_view strData);

  // A world position as a local point inside `parent`'s rectangle, through the main camera.
  static glm::vec2 ChangePosition(const glm::vec3& vector, const engine::Transform& parent);

  // Length in seconds of the animator's clip of that name; 0 when anything is missing.
  static float GetClipLength(const engine::Animator* animator, std::string_view clip);

  // Deactivates the object's children at once, destroys them 0.2 s later and detaches them now.
  static void RemoveAllChildren(engine::GameObject* obj);
};
