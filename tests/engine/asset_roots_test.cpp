// Where the assets are looked for: BB_ASSETS, an installed tree beside bin/, or the build tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Assets.h"

namespace fs = std::filesystem;

TEST(AssetRoots, OverrideThenInstalledTreeAloneThenTheBuildTree) {
  fs::path base = fs::temp_directory_path() / ("bb-roots-" + std::to_string(::getpid()));
  fs::create_directories(base / "prefix/bin");
  fs::create_directories(base / "prefix/share/block-bastion/assets");
  fs::create_directories(base / "moved-build/src");
  fs::create_directories(base / "moved-build/assets");

  EXPECT_EQ(engine::Assets::FindRoots("/a::/b:", base / "prefix/bin"), (std::vector<std::string>{"/a", "/b"}));

  // Installed: nothing from the tree it was built in.
  EXPECT_EQ(engine::Assets::FindRoots(nullptr, base / "prefix/bin"),
            (std::vector<std::string>{(base / "prefix/share/block-bastion/assets").string()}));
  EXPECT_EQ(engine::Assets::FindRoots("", base / "prefix/bin").size(), 1u);

  // A moved build tree: its own generated folder first, then the compiled-in ones that still exist.
  auto moved = engine::Assets::FindRoots(nullptr, base / "moved-build/src");
  ASSERT_FALSE(moved.empty());
  EXPECT_EQ(moved.front(), (base / "moved-build/assets").string());
  EXPECT_EQ(moved.back(), fs::path(BB_SOURCE_ASSETS).lexically_normal().string());

  // This build: the generated folder is found beside the binary and listed once.
  auto here = engine::Assets::FindRoots(nullptr, fs::read_symlink("/proc/self/exe").parent_path());
  ASSERT_EQ(here.size(), 2u);
  EXPECT_TRUE(fs::equivalent(here[0], BB_GENERATED_ASSETS));
  EXPECT_TRUE(fs::equivalent(here[1], BB_SOURCE_ASSETS));
  fs::remove_all(base);
}
