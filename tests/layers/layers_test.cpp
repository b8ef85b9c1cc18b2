// The game's layers, as the README's "Layers" table writes them: one row a layer, one folder or more
// a row. Every include of src/ goes to its own folder or to a lower layer, and no unit of the game (a
// header with its source) includes one that, directly or through others, includes it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "harness/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Layers {
  std::map<std::string, int> layerOf;  // folder (or main.cpp) → layer
  std::vector<std::string> errors;     // of the table itself
};

// Rows of the table under "## Layers": | layer | folders |
Layers ReadLayers(std::istream& readme) {
  Layers t;
  std::string line;
  bool inSection = false;
  std::set<int> seen;
  static const std::regex tick("`([^`]+)`");
  while (std::getline(readme, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Layers";
    if (!inSection || line.empty() || line[0] != '|') continue;
    std::vector<std::string> cells;
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    if (cells.size() < 2) continue;
    int layer = 0;
    try {
      layer = std::stoi(cells[0]);
    } catch (const std::exception&) {
      continue;  // the heading and the rule under it
    }
    // Two rows of one layer are a merge left half done: each would look complete on its own.
    if (!seen.insert(layer).second) t.errors.push_back("README: layer " + std::to_string(layer) + " has two rows");
    for (auto it = std::sregex_iterator(cells[1].begin(), cells[1].end(), tick); it != std::sregex_iterator(); ++it) {
      const std::string folder = (*it)[1];
      if (t.layerOf.count(folder) && t.layerOf[folder] != layer) {
        t.errors.push_back("README: " + folder + " is on layers " + std::to_string(t.layerOf[folder]) + " and " +
                           std::to_string(layer));
      }
      t.layerOf[folder] = layer;
    }
  }
  return t;
}

// A file of src/ and the game's files it includes, each path from src/.
struct Include {
  std::string from, to;
  int line = 0;
  std::string written;
};

std::vector<fs::path> SourcesOf(const fs::path& src) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<Include> IncludesOf(const fs::path& src) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> found;
  for (const fs::path& file : SourcesOf(src)) {
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      // Paths are written from src/; one beside the file also counts. Anything else is third-party.
      fs::path target = src / m[1].str();
      if (!fs::exists(target)) target = file.parent_path() / m[1].str();
      if (!fs::exists(target)) continue;
      found.push_back({fs::relative(file, src).generic_string(),
                       fs::relative(fs::weakly_canonical(target), fs::weakly_canonical(src)).generic_string(), number,
                       m[1].str()});
    }
  }
  return found;
}

// A file's folder under src/, or the file itself when the table names it ("main.cpp").
std::string FolderOf(const Layers& t, const std::string& rel) {
  return t.layerOf.count(rel) ? rel : rel.substr(0, rel.find('/'));
}

std::vector<std::string> UpwardIncludes(const fs::path& src, const Layers& t) {
  std::vector<std::string> found = t.errors;
  for (const fs::path& file : SourcesOf(src)) {
    const std::string rel = fs::relative(file, src).generic_string();
    if (!t.layerOf.count(FolderOf(t, rel))) {
      found.push_back("src/" + rel + ": " + FolderOf(t, rel) + " is on no layer of the README's table");
    }
  }
  for (const Include& inc : IncludesOf(src)) {
    const std::string from = FolderOf(t, inc.from), to = FolderOf(t, inc.to);
    if (!t.layerOf.count(from) || to == from) continue;
    const auto layer = t.layerOf.find(to);
    const int fromLayer = t.layerOf.at(from);
    if (layer != t.layerOf.end() && layer->second < fromLayer) continue;
    found.push_back("src/" + inc.from + ":" + std::to_string(inc.line) + ": " + from + " (layer " +
                    std::to_string(fromLayer) + ") includes " + inc.written + " of " + to + " (layer " +
                    (layer == t.layerOf.end() ? std::string("none") : std::to_string(layer->second)) + ")");
  }
  return found;
}

// Every circle of the game's units (a path without its extension: "board/TankController" is its
// header and its source), one line each: the units in order, each with the include that leads on.
// The engine's object model is one knot on purpose and is left out.
std::vector<std::string> IncludeCircles(const fs::path& src) {
  auto unit = [](const std::string& rel) { return rel.substr(0, rel.rfind('.')); };
  auto game = [](const std::string& rel) { return rel.rfind("engine/", 0) != 0; };
  std::map<std::string, std::map<std::string, const Include*>> edges;  // unit → unit → first include
  const std::vector<Include> includes = IncludesOf(src);
  for (const Include& inc : includes) {
    if (!game(inc.from) || !game(inc.to) || unit(inc.from) == unit(inc.to)) continue;
    edges[unit(inc.from)].emplace(unit(inc.to), &inc);
  }
  // Strongly connected components (Tarjan); a component of two or more units holds a circle.
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> knots;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = static_cast<int>(index.size());
    stack.push_back(v);
    onStack.insert(v);
    for (const auto& [w, inc] : edges[v]) {
      if (!index.count(w)) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (onStack.count(w)) {
        low[v] = std::min(low[v], index[w]);
      }
    }
    if (low[v] != index[v]) return;
    std::vector<std::string> knot;
    do {
      knot.push_back(stack.back());
      onStack.erase(stack.back());
      stack.pop_back();
    } while (knot.back() != v);
    if (knot.size() > 1) knots.push_back(knot);
  };
  std::vector<std::string> units;
  for (const auto& [from, to] : edges) units.push_back(from);
  for (const std::string& u : units) {
    if (!index.count(u)) visit(u);
  }
  std::vector<std::string> found;
  for (std::vector<std::string>& knot : knots) {
    // The shortest way round from the knot's first unit, found breadth-first inside the knot.
    std::sort(knot.begin(), knot.end());
    const std::set<std::string> members(knot.begin(), knot.end());
    const std::string& start = knot.front();
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> queue{start};
    std::string last;
    for (size_t i = 0; i < queue.size() && last.empty(); ++i) {
      for (const auto& [w, inc] : edges[queue[i]]) {
        if (!members.count(w)) continue;
        if (w == start) {
          last = queue[i];
          break;
        }
        if (cameFrom.emplace(w, queue[i]).second) queue.push_back(w);
      }
    }
    std::vector<std::string> path{last};
    while (path.back() != start) path.push_back(cameFrom.at(path.back()));
    std::reverse(path.begin(), path.end());
    std::string line = "circle:";
    for (size_t i = 0; i < path.size(); ++i) {
      const Include* inc = edges[path[i]].at(i + 1 < path.size() ? path[i + 1] : start);
      line += " src/" + inc->from + ":" + std::to_string(inc->line) + " → " + inc->written + ";";
    }
    found.push_back(line);
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

// One small tree with every kind of fault, for the tests of the checks themselves.
void WriteFaultyTree(const fs::path& src) {
  const std::pair<const char*, const char*> files[] = {
      {"engine/Core.h", "#pragma once\n#include <vector>\n"},
      {"engine/Leak.cpp", "#include \"data/Save.cpp\"\n"},             // up from the engine
      {"engine/World.h", "#include \"engine/Object.h\"\n"},            // the engine's own knot: no circle
      {"engine/Object.h", "#include \"engine/World.h\"\n"},
      {"data/Save.cpp", "#include \"engine/Core.h\"\n\n#include \"panels/Hud.h\"\n"},  // across a layer
      {"app/Start.cpp", "#include \"panels/Hud.h\"\n#include \"data/Save.cpp\"\n"},
      {"board/Grid.h", "#include \"battle/Tank.h\"\n"},                // across a layer
      {"board/Grid.cpp", "#include \"board/Grid.h\"\n#include \"board/Box.h\"\n"},
      {"board/Box.h", "#pragma once\n"},
      {"board/Box.cpp", "#include \"board/Box.h\"\n\n#include \"board/Grid.h\"\n"},  // Box ↔ Grid
      {"battle/Tank.h", "#include \"Local.h\"\n#include \"nosuch/Third.h\"\n"},
      {"battle/Local.h", "#include \"../panels/Hud.h\"\n"},            // up, and Local → Hud → Tank → Local
      {"panels/Hud.h", "#include \"battle/Tank.h\"\n"},
      {"main.cpp", "#include \"app/Start.cpp\"\n"},                    // across a layer
      {"stray/Thing.h", "\n"},                                          // on no layer
  };
  for (const auto& [rel, text] : files) {
    fs::create_directories((src / rel).parent_path());
    std::ofstream(src / rel) << text;
  }
}

}  // namespace

TEST(Layers, NoIncludeGoesUpTheReadmeOrder) {
  const fs::path root = fs::path(BB_SOURCE_DIR);
  std::ifstream readme(root / "README.md");
  ASSERT_TRUE(readme) << "no README.md in " << root;
  const Layers t = ReadLayers(readme);
  // An empty table would turn each source file into a breach, so the test stops here with one
  // clear message instead.
  ASSERT_GE(t.layerOf.size(), 10u) << "the README's \"## Layers\" table is missing or unreadable";
  EXPECT_EQ(t.layerOf.at("engine"), 0);
  const std::vector<std::string> found = UpwardIncludes(root / "src", t);
  EXPECT_TRUE(found.empty()) << Joined(found);
}

TEST(Layers, NoGameUnitIncludesOneThatIncludesItBack) {
  const std::vector<std::string> found = IncludeCircles(fs::path(BB_SOURCE_DIR) / "src");
  EXPECT_TRUE(found.empty()) << Joined(found);
}

TEST(Layers, AnIncludeUpOrAcrossALayerIsNamedWithFileLineAndBothFolders) {
  std::istringstream readme(R"(# X
## Layers
| layer | folders |
|---|---|
| 0 | `engine` |
| 1 | `data` |
| 2 | `board`, `battle` |
| 3 | `panels`, `data` |
| 4 | `app` |
| 4 | `main.cpp` |
## Next
| 9 | `ignored` |
)");
  const Layers t = ReadLayers(readme);
  EXPECT_FALSE(t.layerOf.count("ignored"));
  harness::TempDir dir("bb-layers");
  const fs::path src = dir.path / "src";
  WriteFaultyTree(src);

  const std::vector<std::string> found = UpwardIncludes(src, t);
  EXPECT_EQ(found, (std::vector<std::string>{
                       "README: data is on layers 1 and 3",
                       "README: layer 4 has two rows",
                       "src/stray/Thing.h: stray is on no layer of the README's table",
                       "src/battle/Local.h:1: battle (layer 2) includes ../panels/Hud.h of panels (layer 3)",
                       "src/board/Grid.h:1: board (layer 2) includes battle/Tank.h of battle (layer 2)",
                       "src/data/Save.cpp:3: data (layer 3) includes panels/Hud.h of panels (layer 3)",
                       "src/engine/Leak.cpp:1: engine (layer 0) includes data/Save.cpp of data (layer 3)",
                       "src/main.cpp:1: main.cpp (layer 4) includes app/Start.cpp of app (layer 4)",
                   }))
      << Joined(found);
}

TEST(Layers, ACircleOfUnitsIsNamedOnceWithTheIncludeOfEachStep) {
  harness::TempDir dir("bb-circles");
  const fs::path src = dir.path / "src";
  WriteFaultyTree(src);
  EXPECT_EQ(IncludeCircles(src), (std::vector<std::string>{
                                     "circle: src/battle/Local.h:1 → ../panels/Hud.h; src/panels/Hud.h:1 → battle/Tank.h; "
                                     "src/battle/Tank.h:1 → Local.h;",
                                     "circle: src/board/Box.cpp:3 → board/Grid.h; src/board/Grid.cpp:2 → board/Box.h;",
                                 }));
}
