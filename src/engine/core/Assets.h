#pragma once
// Where the game's data files live: the build's generated assets first, then the shipped ones.
// Paths are relative to the assets folder ("scenes/GameScene.json").
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Assets {

// BB_ASSETS (a colon-separated list) overrides the built-in roots.
const std::vector<std::string>& Roots();
void SetRoots(std::vector<std::string> roots);
// The full path of the first root holding `relative`, or empty.
std::string Resolve(std::string_view relative);
std::optional<std::string> ReadText(std::string_view relative);
// Parsed JSON, cached by path; nullptr (and a log line) when missing or malformed.
const nlohmann::json* LoadJson(std::string_view relative);
// The same without a log line: on failure `error` says why ("the file is missing", or where the
// text stops being JSON), for callers that report the failure themselves.
const nlohmann::json* LoadJson(std::string_view relative, std::string& error);
void ClearCache();

}  // namespace engine::Assets
