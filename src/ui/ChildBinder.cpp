/*
 * Resolves layout paths to child objects and keeps a single list of failed paths, which both kinds
 * of warning consult before they log.
 */
#include "ui/ChildBinder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"

engine::Transform* ChildBinder::Find(std::string_view path) {
  engine::Transform* t = root_.Find(path);
  if (!t && std::find(missing_.begin(), missing_.end(), path) == missing_.end()) {
    missing_.emplace_back(path);
    engine::Log::Warn("Panel {}: no child \"{}\"", owner_, path);
  }
  return t;
}

void ChildBinder::ReportType(std::string_view path, std::string_view type) {
  // A path is reported once, whatever went wrong: asking it for a second missing type adds no
  // further line.
  if (std::find(missing_.begin(), missing_.end(), path) != missing_.end()) return;
  missing_.emplace_back(path);
  engine::Log::Warn("Panel {}: child \"{}\" has no {}", owner_, path, type);
}

engine::Ref<engine::Button> ChildBinder::Button(std::string_view path, std::function<void()> onClick) {
  engine::Ref<engine::Button> button = Get<engine::Button>(path);
  if (button && onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}
