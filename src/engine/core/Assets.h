#pragma once
// Where the game's data files live: the generated assets first, then the authored ones.
// Paths are relative to the assets folder ("scenes/GameScene.json").
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Assets {

// The roots, searched in order, for the BB_ASSETS value `env` and the executable's folder:
// - BB_ASSETS (a colon-separated list) when set;
// - else an installed tree (share/block-bastion/assets beside bin/) alone;
// - else the build tree: assets/ beside the binary's folder, then the build's and the sources' folders
//   compiled in, each once and only where it exists.
std::vector<std::string> FindRoots(const char* env, const std::filesystem::path& exeDir);
// The roots of this process, found once from BB_ASSETS and the executable's place.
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
