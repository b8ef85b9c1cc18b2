// The game's layers, as the README's "Layers" table writes them: every include of src/ goes to the
// same unit, a lower layer, or a same-layer unit the table allows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Layers {
  std::map<std::string, int> layerOf;               // unit → layer
  std::set<std::pair<std::string, std::string>> allowed;  // (from, to) inside one layer
  std::vector<std::string> errors;                  // of the table itself
};

std::vector<std::string> Backticked(const std::string& text) {
  std::vector<std::string> names;
  static const std::regex tick("`([^`]+)`");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), tick); it != std::sregex_iterator(); ++it) {
    names.push_back((*it)[1]);
  }
  return names;
}

// Rows of the table under "## Layers": | layer | units | same-layer includes allowed |
Layers ReadLayers(std::istream& readme) {
  Layers t;
  std::string line;
  bool inSection = false;
  std::set<int> seen;
  while (std::getline(readme, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Layers";
    if (!inSection || line.empty() || line[0] != '|') continue;
    std::vector<std::string> cells;
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    if (cells.size() < 3) continue;
    int layer = 0;
    try {
      layer = std::stoi(cells[0]);
    } catch (const std::exception&) {
      continue;  // the heading and the rule under it
    }
    // Two rows of one layer are a merge left half done: each would look complete on its own.
    if (!seen.insert(layer).second) t.errors.push_back("README: layer " + std::to_string(layer) + " has two rows");
    for (const std::string& unit : Backticked(cells[1])) t.layerOf[unit] = layer;
    std::stringstream pairs(cells[2]);
    for (std::string pair; std::getline(pairs, pair, ',');) {
      const std::vector<std::string> ends = Backticked(pair);
      if (ends.size() != 2) continue;
      t.allowed.insert({ends[0], ends[1]});
      if (pair.find("↔") != std::string::npos) t.allowed.insert({ends[1], ends[0]});
    }
  }
  for (const auto& [from, to] : t.allowed) {
    if (!t.layerOf.count(from) || !t.layerOf.count(to) || t.layerOf[from] != t.layerOf[to]) {
      t.errors.push_back("README: " + from + " and " + to + " may include each other only on one layer");
    }
  }
  return t;
}

// The most specific unit of a path under src/: a file's path without its extension
// ("app/GameController"), a whole file ("main.cpp"), or its first folder ("board").
std::string UnitOf(const Layers& t, const std::string& rel) {
  const std::string stem = rel.substr(0, rel.rfind('.'));
  if (t.layerOf.count(stem)) return stem;
  if (t.layerOf.count(rel)) return rel;
  return rel.substr(0, rel.find('/'));
}

std::vector<std::string> UpwardIncludes(const fs::path& src, const Layers& t) {
  std::vector<std::string> found = t.errors;
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string rel = fs::relative(file, src).generic_string();
    const std::string from = UnitOf(t, rel);
    if (!t.layerOf.count(from)) {
      found.push_back("src/" + rel + ": " + from + " is on no layer of the README's table");
      continue;
    }
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      // Paths are written from src/; one beside the file also counts. Anything else is third-party.
      fs::path target = src / m[1].str();
      if (!fs::exists(target)) target = file.parent_path() / m[1].str();
      if (!fs::exists(target)) continue;
      const std::string to = UnitOf(t, fs::relative(fs::weakly_canonical(target), fs::weakly_canonical(src)).generic_string());
      if (to == from) continue;
      const auto layer = t.layerOf.find(to);
      const int fromLayer = t.layerOf.at(from);
      const bool ok = layer != t.layerOf.end() &&
                      (layer->second < fromLayer || (layer->second == fromLayer && t.allowed.count({from, to})));
      if (!ok) {
        found.push_back("src/" + rel + ":" + std::to_string(number) + ": " + from + " (layer " +
                        std::to_string(fromLayer) + ") includes " + m[1].str() + " of " + to + " (layer " +
                        (layer == t.layerOf.end() ? std::string("none") : std::to_string(layer->second)) + ")");
      }
    }
  }
  return found;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

}  // namespace

TEST(Layers, NoIncludeGoesUpTheReadmeOrder) {
  const fs::path root = fs::path(BB_SOURCE_DIR);
  std::ifstream readme(root / "README.md");
  ASSERT_TRUE(readme) << "no README.md in " << root;
  const Layers t = ReadLayers(readme);
  ASSERT_GE(t.layerOf.size(), 10u) << "the README's \"## Layers\" table is missing or unreadable";
  EXPECT_EQ(t.layerOf.at("engine"), 0);
  const std::vector<std::string> found = UpwardIncludes(root / "src", t);
  EXPECT_TRUE(found.empty()) << Joined(found);
}

TEST(Layers, AnUpwardIncludeIsNamedWithFileLineAndBothUnits) {
  std::istringstream readme(R"(# X
## Layers
| layer | units | same layer |
|---|---|---|
| 0 | `engine` | |
| 1 | `app/Helper` | |
| 2 | `data` | |
| 3 | `board`, `battle` | `board` ↔ `battle` |
| 4 | `panels` | |
| 5 | `app` | |
## Next
| 9 | `ignored` | |
)");
  const Layers t = ReadLayers(readme);
  EXPECT_FALSE(t.layerOf.count("ignored"));
  harness::TempDir dir("bb-layers");
  const fs::path src = dir.path / "src";
  auto write = [&](const std::string& rel, const std::string& text) {
    fs::create_directories((src / rel).parent_path());
    std::ofstream(src / rel) << text;
  };
  write("engine/Core.h", "#pragma once\n#include <vector>\n");
  write("data/Save.cpp", "#include \"engine/Core.h\"\n#include \"app/Helper.h\"\n\n#include \"panels/Hud.h\"\n");
  write("app/Helper.h", "#include \"engine/Core.h\"\n");
  write("app/Start.cpp", "#include \"panels/Hud.h\"\n#include \"data/Save.cpp\"\n");
  write("board/Grid.h", "#include \"battle/Tank.h\"\n");
  write("battle/Tank.h", "#include \"board/Grid.h\"\n#include \"Local.h\"\n#include \"nosuch/Third.h\"\n");
  write("battle/Local.h", "#include \"../panels/Hud.h\"\n");
  write("panels/Hud.h", "#include \"battle/Tank.h\"\n");
  write("engine/Leak.cpp", "#include \"data/Save.cpp\"\n");
  write("stray/Thing.h", "\n");

  const std::vector<std::string> found = UpwardIncludes(src, t);
  EXPECT_EQ(found, (std::vector<std::string>{
                       "src/battle/Local.h:1: battle (layer 3) includes ../panels/Hud.h of panels (layer 4)",
                       "src/data/Save.cpp:4: data (layer 2) includes panels/Hud.h of panels (layer 4)",
                       "src/engine/Leak.cpp:1: engine (layer 0) includes data/Save.cpp of data (layer 2)",
                       "src/stray/Thing.h: stray is on no layer of the README's table",
                   }))
      << Joined(found);
}
