#pragma once
// Object, time and file helpers shared by the whole game.
#include <chrono>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

struct SoundTemplate;

class Common {
 public:
  using DateTime = std::chrono::sys_seconds;

  // The first direct child of that name.
  static engine::GameObject* FindGameObjectByName(const engine::GameObject* parent, std::string_view name);
  // The direct children first, then depth first through each child in order.
  static engine::GameObject* FindGameObjectByNameInAllChildren(const engine::GameObject* parent, std::string_view name);
  template <class T>
  static T* FindComponent(const engine::GameObject* go, std::string_view name) {
    engine::GameObject* found = FindGameObjectByNameInAllChildren(go, name);
    return found ? found->GetComponent<T>() : nullptr;
  }

  // A copy of the object template at that resource path, in the current world; none when missing.
  static engine::GameObject* InstantiateTemplate(std::string_view templatePath, engine::Transform* parent = nullptr);
  static engine::GameObject* InstantiateTemplate(std::string_view templatePath, const glm::vec3& pos,
                                                 const glm::quat& rotation, engine::Transform* parent);
  // Parents child to parent at its origin, unrotated and unscaled; optionally on parent's layer.
  static engine::GameObject* AddChild(engine::GameObject* parent, engine::GameObject* child, bool layerFollowParent);
  // A copy of the current language's variant of the template when there is one, else of the plain
  // template; in the plain copy every text whose object name starts with "@" takes its row of
  // StringsTemplate. With a parent, the copy is added as AddChild adds it.
  static engine::GameObject* InstantiateDump(std::string_view templatePath, engine::GameObject* parent = nullptr,
                                             bool layerFollowParent = false);
  // The same for a given variant path and coarse template language.
  static engine::GameObject* InstantiateDump(std::string_view templatePath, std::string_view variantPath,
                                             std::string_view language, engine::GameObject* parent,
                                             bool layerFollowParent);

  // Times are UTC seconds.
  static DateTime ConvertFromUnixTimestamp(double timestamp);
  static long long ConvertToUnixTimestamp(DateTime date);
  static long long GetCurrentTimestamp();
  // True when the two times fall on different calendar days (UTC).
  static bool CheckDateChange(DateTime time1, DateTime time2);

  // A random r in [0, total); the first key, in order, whose value is above r.
  static std::optional<std::string> RandomKey(std::span<const std::pair<std::string, int>> map, int total);

  // The app's data folder + "/" + folder, created when missing.
  static std::string GetWritableFolderPath(std::string_view folder);

  template <class T>
  static void SwapArray(std::span<T> array, int i1, int i2) {
    if (i1 < 0 || i2 < 0 || static_cast<size_t>(i1) >= array.size() || static_cast<size_t>(i2) >= array.size()) {
      WarnSwapRange(i1, i2, array.size());
      return;
    }
    std::swap(array[static_cast<size_t>(i1)], array[static_cast<size_t>(i2)]);
  }

  // Keyed sound effects of the built-in table (see SoundTemplate), played through LMSound2D. Each
  // answers the effect id, or −1 when nothing plays.
  static int PlaySoundEffect(const std::string& soundKey);
  static int PlaySoundEffect(const std::string& soundKey, float delay, bool isLoop, float volume, bool bOneShot,
                             const SoundTemplate* st);
  static void PlaySoundEffectOneShot(const std::string& soundKey);
  static void StopSoundEffect(const std::string& soundKey);
  static void StopSoundEffect(int id);
  static bool IsPlaySoundEffect(const std::string& soundKey);
  static bool IsPlaySoundEffect(int id);
  static void PauseEffect(const std::string& soundKey);
  static void PauseEffect(int id);
  static void ResumeEffect(const std::string& soundKey);
  static void ResumeEffect(int id);
  static void PlayBackground(const std::string& key);
  static void MuteAudio(bool mute);

 private:
  static void WarnSwapRange(int i1, int i2, size_t size);
};
