/*
 * Finds, copies and parents scene objects, converts times, draws weighted keys and creates data
 * folders. The template functions build on each other: the short InstantiateDump supplies the
 * current language and variant path, and the long one chooses between variant and plain template,
 * copies it through InstantiateTemplate, fills in texts and attaches the copy with AddChild.
 * Object functions answer nullptr when there is nothing to find or copy, so callers have to test
 * the result.
 */
#include "util/Common.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/render/Renderers.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "locale/LocalLanguage.h"
#include "util/StringsTemplate.h"

namespace {
// UI texts and 3D labels alike, inactive ones included.
template <class T>
void ApplyStrings(engine::GameObject& copy, std::string_view language) {
  std::vector<T*> texts;
  copy.GetComponentsInChildren(texts, true);
  for (T* text : texts) {
    if (!text->name().starts_with('@')) continue;
    // The whole object name, "@" included, is the key. A label without a row keeps the text of its
    // template.
    if (auto row = StringsTemplate::Tem(language, {text->name()})) {
      text->text = row->text;
      if (row->fontSize > 0) text->fontSize = row->fontSize;
    }
  }
}
}  // namespace

engine::GameObject* Common::FindGameObjectByName(const engine::GameObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->transform().children()) {
    if (child->gameObject().name == name) return &child->gameObject();
  }
  return nullptr;
}

engine::GameObject* Common::FindGameObjectByNameInAllChildren(const engine::GameObject* parent, std::string_view name) {
  engine::Transform* found = parent ? parent->transform().FindInAllChildren(name) : nullptr;
  return found ? &found->gameObject() : nullptr;
}

engine::GameObject* Common::InstantiateTemplate(std::string_view templatePath, engine::Transform* parent) {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  return engine::Resources::Instantiate(*world, templatePath, parent);
}

engine::GameObject* Common::InstantiateTemplate(std::string_view templatePath, const glm::vec3& pos,
                                                const glm::quat& rotation, engine::Transform* parent) {
  engine::GameObject* copy = InstantiateTemplate(templatePath, parent);
  if (copy) {
    copy->transform().SetPosition(pos);
    copy->transform().SetRotation(rotation);
  }
  return copy;
}

engine::GameObject* Common::AddChild(engine::GameObject* parent, engine::GameObject* child, bool layerFollowParent) {
  if (!child) return nullptr;
  if (parent) {
    if (layerFollowParent) child->layer = parent->layer;
    child->transform().SetParent(&parent->transform(), false);
  }
  // Reset after the parenting, so these local values are relative to the new parent. With no
  // parent given, the child stays where it is in the hierarchy but is reset all the same. The
  // quaternion takes w first, so 1, 0, 0, 0 is no rotation.
  engine::Transform& t = child->transform();
  t.SetLocalScale(glm::vec3(1.0f));
  t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetLocalPosition(glm::vec3(0.0f));
  return child;
}

engine::GameObject* Common::InstantiateDump(std::string_view templatePath, std::string_view variantPath,
                                            std::string_view language, engine::GameObject* parent,
                                            bool layerFollowParent) {
  // Asked quietly first: a missing variant is the usual case, not a fault worth a log line.
  const bool variant = !variantPath.empty() && variantPath != templatePath &&
                       !engine::Assets::Resolve(std::string(variantPath) + ".json").empty();
  // Copied without a parent at first; AddChild attaches it below, once its texts are in place.
  engine::GameObject* copy = InstantiateTemplate(variant ? variantPath : templatePath);
  if (!copy) return nullptr;
  // Only the plain template needs table texts; a variant is already made for its language.
  if (!variant) {
    ApplyStrings<engine::Text>(*copy, language);
    ApplyStrings<engine::TextMesh>(*copy, language);
  }
  if (parent) AddChild(parent, copy, layerFollowParent);
  return copy;
}

engine::GameObject* Common::InstantiateDump(std::string_view templatePath, engine::GameObject* parent,
                                            bool layerFollowParent) {
  return InstantiateDump(templatePath, LocalLanguage::GetTemplateLanguageFilePath(templatePath),
                         LocalLanguage::GetLanguage(), parent, layerFollowParent);
}

Common::DateTime Common::ConvertFromUnixTimestamp(double timestamp) {
  // Floor keeps times before 1970 in the right second: -0.5 becomes -1, where the cast alone would
  // give 0. A positive 1.9 becomes 1.
  return DateTime(std::chrono::seconds(static_cast<long long>(std::floor(timestamp))));
}

long long Common::ConvertToUnixTimestamp(DateTime date) { return date.time_since_epoch().count(); }

long long Common::GetCurrentTimestamp() {
  return engine::WallClock::NowSeconds();
}

bool Common::CheckDateChange(DateTime time1, DateTime time2) {
  // Compares whole days since 1970, so the order of the arguments does not matter. Seconds 86399
  // and 86400 are days 0 and 1 and give true; 0 and 86399 are both day 0 and give false.
  return std::chrono::floor<std::chrono::days>(time1) != std::chrono::floor<std::chrono::days>(time2);
}

// The values are running totals in rising order, not single weights. With a 10, b 30, c 100 and a
// total of 100, r = 25 passes a and returns b, so the chances are 10, 20 and 70 percent. When
// total is larger than the last value, an r at or above that value returns nullopt.
std::optional<std::string> Common::RandomKey(std::span<const std::pair<std::string, int>> map, int total) {
  const int r = engine::Random::RangeInt(0, total);
  for (const auto& [key, value] : map) {
    if (value > r) return key;
  }
  return std::nullopt;
}

std::string Common::GetWritableFolderPath(std::string_view folder) {
  std::string path = engine::Application::persistentDataPath() + "/" + std::string(folder);
  std::error_code ec;
  // The error_code form reports a failure instead of throwing, and a folder that already exists is
  // no error. The path is returned even after a failure, so a caller cannot take it as proof that
  // the folder exists.
  std::filesystem::create_directories(path, ec);
  if (ec) engine::Log::Error("Cannot create the folder {}: {}", path, ec.message());
  return path;
}

// Kept out of the SwapArray template so that the header needs no log include. SwapArray returns
// after this call with the array unchanged.
void Common::WarnSwapRange(int i1, int i2, size_t size) {
  engine::Log::Warn("SwapArray: {} and {} are not both inside {} elements", i1, i2, size);
}
