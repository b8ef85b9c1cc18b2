/*
 * Finds the game's data files in an ordered list of root folders and turns them into text or
 * parsed JSON. A request goes from LoadJson through ReadText to Resolve, which takes the first
 * root holding the file. The root list and the JSON cache live in function statics, created on
 * first use and shared by the whole process. Cached documents are keyed by relative path alone, so
 * replacing the roots also has to empty the cache.
 */
#include "engine/core/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::Assets {
namespace {

// An empty path stands for a failed lookup; FindRoots then leaves out the folders it would derive
// from the binary.
std::filesystem::path ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::vector<std::string>& RootList() {
  static std::vector<std::string> roots = FindRoots(std::getenv("BB_ASSETS"), ExecutableDir());
  return roots;
}

std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>>& JsonCache() {
  static std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> cache;
  return cache;
}

}  // namespace

std::vector<std::string> FindRoots(const char* env, const std::filesystem::path& exeDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> r;
  // "/a::/b:" gives /a and /b, since empty parts are dropped. A value of ":" gives no roots at
  // all, because a set variable returns here without trying the folders below.
  if (env && *env) {
    std::string s = env;
    size_t start = 0;
    while (start <= s.size()) {
      size_t colon = s.find(':', start);
      std::string part = s.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      if (!part.empty()) r.push_back(part);
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
    return r;
  }
  std::error_code ec;
  if (!exeDir.empty()) {
    // An installed game holds all it needs; it never reads from the tree it was built in.
    fs::path installed = exeDir / BB_INSTALLED_ASSETS;
    if (fs::is_directory(installed, ec)) return {installed.lexically_normal().string()};
  }
  // The build tree: the generated folder beside the binary's, even when the tree has moved.
  std::vector<fs::path> candidates;
  if (!exeDir.empty()) candidates.push_back(exeDir / BB_BUILD_ASSETS);
  candidates.emplace_back(BB_GENERATED_ASSETS);
  candidates.emplace_back(BB_SOURCE_ASSETS);
  std::vector<fs::path> seen;
  for (const auto& c : candidates) {
    if (!fs::is_directory(c, ec)) continue;
    // Compared in canonical form, so a folder reached by two spellings or through a symlink is
    // listed once, at its earliest place in the order.
    fs::path key = fs::weakly_canonical(c, ec);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    r.push_back(c.lexically_normal().string());
  }
  return r;
}

const std::vector<std::string>& Roots() { return RootList(); }

void SetRoots(std::vector<std::string> roots) {
  RootList() = std::move(roots);
  ClearCache();
}

std::string Resolve(std::string_view relative) {
  namespace fs = std::filesystem;
  for (const auto& root : RootList()) {
    fs::path p = fs::path(root) / fs::path(relative);
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

std::optional<std::string> ReadText(std::string_view relative) {
  std::string path = Resolve(relative);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file gives an empty string; nullopt is kept for a file that is not found or cannot be
  // opened.
  return ss.str();
}

const nlohmann::json* LoadJson(std::string_view relative, std::string& error) {
  auto& cache = JsonCache();
  if (auto it = cache.find(relative); it != cache.end()) return it->second.get();
  auto text = ReadText(relative);
  if (!text) {
    error = "the file is missing";
    return nullptr;
  }
  nlohmann::json parsed;
  try {
    // The two flags ask for exceptions on bad input and for comments in the text to be skipped.
    parsed = nlohmann::json::parse(*text, nullptr, true, true);
  } catch (const nlohmann::json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 1: ..." without its tag.
    std::string why = e.what();
    if (size_t tag = why.find("] "); why.starts_with("[json.") && tag != std::string::npos) why.erase(0, tag + 2);
    error = "not valid JSON (" + why + ")";
    return nullptr;
  }
  // Only successes are stored, so a failed file is tried again on the next call. The returned
  // pointer stays valid until ClearCache or SetRoots.
  auto& slot = cache[std::string(relative)];
  slot = std::make_unique<nlohmann::json>(std::move(parsed));
  return slot.get();
}

const nlohmann::json* LoadJson(std::string_view relative) {
  std::string error;
  const nlohmann::json* j = LoadJson(relative, error);
  if (!j) Log::Error("Asset {}: {}", relative, error);
  return j;
}

void ClearCache() { JsonCache().clear(); }

}  // namespace engine::Assets
