/*
 * Swaps the engine's asset roots for one fresh folder while the object lives. The constructor
 * saves the old roots before replacing them, and the destructor puts them back before deleting the
 * folder. Both clear the resources, so nothing loaded under one set of roots carries over to the
 * other.
 */
#pragma once
// A temporary asset root for one test: files written here are found by resource path.
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/resources/Resources.h"

namespace harness {

class AssetFolder {
 public:
  AssetFolder() {
    static int serial = 0;
    // Process id and serial keep folders apart between parallel runs and within one: process 4321
    // gets bb-res-4321-0, then bb-res-4321-1.
    dir_ = std::filesystem::temp_directory_path() / ("bb-res-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(dir_);
    saved_ = engine::Assets::Roots();
    engine::Assets::SetRoots({dir_.string()});
    engine::Resources::Clear();
  }
  ~AssetFolder() {
    engine::Assets::SetRoots(saved_);
    engine::Resources::Clear();
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(dir_, ec);
  }
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  void Write(const std::string& rel, const std::string& text) {
    auto p = dir_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    engine::Assets::ClearCache();
  }
  // A PNG of one colour (RGBA bytes).
  void WritePng(const std::string& rel, int w, int h, uint32_t rgba) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      // Red is the top byte: 0xFF800040 is written as FF, 80, 00, 40.
      px[i] = static_cast<uint8_t>(rgba >> 24);
      px[i + 1] = static_cast<uint8_t>(rgba >> 16);
      px[i + 2] = static_cast<uint8_t>(rgba >> 8);
      px[i + 3] = static_cast<uint8_t>(rgba);
    }
    auto p = dir_ / rel;
    std::filesystem::create_directories(p.parent_path());
    stbi_write_png(p.string().c_str(), w, h, 4, px.data(), w * 4);
  }

 private:
  std::filesystem::path dir_;
  std::vector<std::string> saved_;
};

}  // namespace harness
