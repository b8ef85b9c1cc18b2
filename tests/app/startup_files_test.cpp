// Broken essential files: the game refuses to start with one message naming the file and a
// non-zero exit status, and a wrong value deep inside a scene record is survived.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/resources/Resources.h"
#include "harness/AssetFolder.h"
#include "harness/GameHarness.h"
#include "harness/TempDir.h"
#include "locale/LocalManager.h"
#include "tables/LevelConfig.h"

// Breaks asset files and checks how the start reacts. Fatal damage is tried on the built game in a
// child process: AssetCopy links the asset tree into a temporary folder, a case spoils one file
// there, RunGame starts the game on it and LinesWith picks the telling lines out of its output.
// Damage that is survived is tried inside the test process, where LogCapture collects the
// messages. The scene test there changes the asset roots of the whole process, so it has to put
// them back before it ends.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The process id keeps test processes running side by side apart, and the serial keeps the calls
// within one process apart. Remains of an earlier process with the same id are deleted first, so
// the folder starts empty. Removing it afterwards is up to the caller.
fs::path TempDir(const std::string& what) {
  static int serial = 0;
  fs::path dir = fs::temp_directory_path() / ("bb-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Creates the parent folders first, because a file stream does not. Opening truncates an existing
// file and follows a link, so a linked path would overwrite the file it leads to.
void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The game's whole asset tree in one folder, each file a link to the one the game would use, so a
// case can break or remove any file without touching the real ones.
class AssetCopy {
 public:
  // Visits the roots in their order of precedence. A root that cannot be opened sets ec and adds
  // nothing.
  AssetCopy() : dir_(TempDir("assets")) {
    for (const auto& root : engine::Assets::Roots()) {
      std::error_code ec;
      for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file()) continue;
        fs::path target = dir_ / fs::relative(it->path(), root);
        if (fs::exists(target)) continue;  // an earlier root wins, as in the game
        fs::create_directories(target.parent_path());
        // A relative target would be looked up from the link's own folder, hence the absolute
        // path.
        fs::create_symlink(fs::absolute(it->path()), target);
      }
    }
  }
  // Deletes the links without following them, so the real assets stay. The error code form keeps a
  // failed deletion from throwing out of the destructor.
  ~AssetCopy() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A second object with the same folder would lose it as soon as the first one was destroyed.
  AssetCopy(const AssetCopy&) = delete;
  AssetCopy& operator=(const AssetCopy&) = delete;

  const fs::path& dir() const { return dir_; }
  std::string Read(const std::string& rel) const { return harness::ReadFile(dir_ / rel); }
  // Also works for a file that does not exist yet, since removing a missing path is no error.
  void Write(const std::string& rel, const std::string& text) const {
    fs::remove(dir_ / rel);  // the link, not the file it points to
    WriteFile(dir_ / rel, text);
  }
  void Remove(const std::string& rel) const { fs::remove(dir_ / rel); }
  // Replaces line `n` (1-based) of a text file.
  void EditLine(const std::string& rel, size_t n, const std::function<std::string(std::string)>& edit) const {
    // The edit receives its line without the newline. Each line is written back with one, even a
    // last line that had none, and an n past the end changes no line.
    std::istringstream in(Read(rel));
    std::string out, line;
    for (size_t i = 1; std::getline(in, line); ++i) out += (i == n ? edit(line) : line) + "\n";
    Write(rel, out);
  }

 private:
  fs::path dir_;
};

struct GameRun {
  int status = -1;  // the exit status, or -1 when the process did not exit normally
  std::string output;
};

// Runs the built game on the given asset folder, stdout and stderr into one text.
GameRun RunGame(const fs::path& assets, bool headless) {
  // Each run gets a new folder for its output and its data, so no save from an earlier run affects
  // it.
  fs::path work = TempDir("run");
  fs::path out = work / "output.txt";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view v = *e;
    // No display either: a windowed run would show its refusal in a box and wait for a click.
    bool ours = false;
    // Inherited values are dropped, not just followed by new ones: with two entries of one name it
    // would be open which one the child reads. The equals sign keeps longer names that begin
    // alike.
    for (const char* name : {"BB_ASSETS=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY="}) {
      ours = ours || v.starts_with(name);
    }
    if (!ours) env.emplace_back(v);
  }
  env.push_back("BB_ASSETS=" + assets.string());
  env.push_back("SDL_VIDEODRIVER=dummy");
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<std::string> args = {BB_GAME_BINARY, "--seconds", "3", "--seed", "1", "--data-dir", (work / "data").string()};
  // Goes in behind the first argument, which has to stay the program's path because the spawn uses
  // it.
  if (headless) args.insert(args.begin() + 1, "--headless");
  // Both lists hold pointers into the strings of args and env, so they are filled only once those
  // are complete. Each ends with a null pointer.
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the order they are added. Standard output must be on the file before
  // standard error is duplicated from it, or the errors would go to the test's own output. Sharing
  // one descriptor also shares the write position, so neither overwrites the other.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // A read from standard input meets the end of the file at once and does not wait for a terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // The status stays -1 if the spawn fails, so that reads as a failed run too.
  GameRun run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  // Read after the child has ended and before the work folder is removed.
  run.output = harness::ReadFile(out);
  std::error_code ec;
  fs::remove_all(work, ec);
  return run;
}

// Returns whole lines, in order. A line that holds the text twice counts once, and an unfinished
// last line is searched too.
std::vector<std::string> LinesWith(const std::string& text, std::string_view what) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find(what) != std::string::npos) found.push_back(line);
  }
  return found;
}

}  // namespace

TEST(StartupFiles, ABrokenEssentialFileStopsTheStartWithOneMessageNamingIt) {
  const std::string tanks = "CSV/TankDataConfig.csv";
  struct Case {
    const char* what;
    // Takes a const copy, which is enough because its methods change files on disk and never the
    // object.
    std::function<void(const AssetCopy&)> breakIt;
    std::string message;  // what the one "Start-up failed" line says after the prefix
    // Cases that leave this out run headless; the last one passes false to take the windowed path.
    bool headless = true;
  };
  const Case cases[] = {
      {"play scene missing", [](const AssetCopy& a) { a.Remove("scenes/GameScene.json"); },
       "scenes/GameScene.json: the file is missing"},
      {"play scene cut short",
       [](const AssetCopy& a) { a.Write("scenes/GameScene.json", a.Read("scenes/GameScene.json").substr(0, 3000)); },
       "scenes/GameScene.json: not valid JSON (parse error at line "},
      {"play scene an empty list", [](const AssetCopy& a) { a.Write("scenes/GameScene.json", "[]"); },
       "scenes/GameScene.json: the file holds a JSON array, not an object"},
      {"play scene without objects", [](const AssetCopy& a) { a.Write("scenes/GameScene.json", R"({"objects": []})"); },
       "scenes/GameScene.json: its \"objects\" list is empty"},
      {"loading scene missing", [](const AssetCopy& a) { a.Remove("scenes/LoadScene.json"); },
       "scenes/LoadScene.json: the file is missing"},
      {"tank table missing", [&](const AssetCopy& a) { a.Remove(tanks); }, tanks + ": the file is missing"},
      {"tank table without a column",
       [&](const AssetCopy& a) {
         // Takes out 11 of the 12 characters found and leaves the second comma to part the
         // neighbours: "damageUI,shootSpeed,x" becomes "damageUI,x".
         a.EditLine(tanks, 1, [](std::string l) { return l.replace(l.find(",shootSpeed,"), 11, ""); });
       },
       tanks + ": the header lacks the column \"shootSpeed\""},
      {"tank table with an open quote",
       [&](const AssetCopy& a) { a.EditLine(tanks, 3, [](std::string l) { return l.insert(l.find(',') + 1, "\""); }); },
       tanks + ": row 3, column 2: a quoted cell is never closed"},
      {"tank table with a word for a level",
       [&](const AssetCopy& a) { a.EditLine(tanks, 4, [](std::string l) { return "x" + l.substr(l.find(',')); }); },
       tanks + ": row 4, column \"level\": cannot read \"x\""},
      {"tank that cannot fire",
       [&](const AssetCopy& a) {
         a.EditLine(tanks, 5, [](std::string l) {
           // level,name,damage,damageUI,shootSpeed,...: the fifth cell
           size_t start = 0;
           // Each pass steps over one comma, so after four passes start is at the first character
           // of the fifth cell.
           for (int i = 0; i < 4; ++i) start = l.find(',', start) + 1;
           return l.replace(start, l.find(',', start) - start, "0");
         });
       },
       tanks + ": row 5, column \"shootSpeed\": 0 is not a rate above 0"},
      {"tank table cut short",
       [&](const AssetCopy& a) {
         // Keeps three whole lines, the header and two rows. The cut falls right after a newline,
         // so no row is damaged and only the number of levels is wrong.
         std::string t = a.Read(tanks);
         size_t end = 0;
         for (int i = 0; i < 3; ++i) end = t.find('\n', end) + 1;
         a.Write(tanks, t.substr(0, end));
       },
       tanks + ": 2 tank levels, 60 are needed"},
      {"level table empty", [](const AssetCopy& a) { a.Write("CSV/LevelConfig.csv", ""); },
       "CSV/LevelConfig.csv: the file is empty"},
      {"merge rewards without rows", [](const AssetCopy& a) { a.Write("CSV/OutputMergeConfig.csv", "level,output\n"); },
       "CSV/OutputMergeConfig.csv: the file has a header but no rows"},
      {"language table empty", [](const AssetCopy& a) { a.Write("CSV/Language.csv", ""); },
       "CSV/Language.csv: the file is empty"},
      {"art manifest broken", [](const AssetCopy& a) { a.Write("art_manifest.json", "{ \"sprites\": ["); },
       "art_manifest.json: not valid JSON"},
      {"art manifest missing", [](const AssetCopy& a) { a.Remove("art_manifest.json"); },
       "art_manifest.json: the file is missing"},
      {"language table missing, in a window", [](const AssetCopy& a) { a.Remove("CSV/Language.csv"); },
       "CSV/Language.csv: the file is missing", false},
  };
  {
    // The copy itself starts and plays.
    AssetCopy assets;
    // If this untouched copy did not start, the refusals below would prove nothing about the files
    // they break.
    GameRun run = RunGame(assets.dir(), true);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(LinesWith(run.output, "Start-up failed").empty()) << run.output;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case, so the damage of one does not reach the next.
    AssetCopy assets;
    c.breakIt(assets);
    GameRun run = RunGame(assets.dir(), c.headless);
    EXPECT_EQ(run.status, engine::Runner::kStartupFailedExit) << run.output;
    auto failures = LinesWith(run.output, "Start-up failed: ");
    // Must stop here on a mismatch, since the next check reads the first element.
    ASSERT_EQ(failures.size(), 1u) << run.output;
    // The message is compared from its start only, so a case may leave out a tail such as the
    // exact position of a parse error.
    EXPECT_NE(failures[0].find("Start-up failed: " + c.message), std::string::npos) << failures[0];
    // The refusal has to come before any table is indexed out of bounds and before the play scene
    // is loaded.
    EXPECT_TRUE(LinesWith(run.output, "数组越界").empty()) << run.output;
    EXPECT_TRUE(LinesWith(run.output, "Scene \"GameScene\" loaded").empty()) << run.output;
  }
}

TEST(StartupFiles, AWrongTypeInsideASceneRecordKeepsTheDefaultAndTheGameGoesOn) {
  // The play scene with one nested value of the wrong kind, in front of the real assets.
  fs::path shadow = TempDir("scene");
  // A copy of the roots, kept to restore them at the end.
  auto saved = engine::Assets::Roots();
  auto scene = nlohmann::json::parse(harness::ReadFile(engine::Assets::Resolve("scenes/GameScene.json")));
  bool changed = false;
  for (auto& object : scene["objects"]) {
    if (object.value("name", "") != "GameConfig") continue;
    for (auto& component : object["components"]) {
      if (component.value("type", "") != "GameConfig") continue;
      component["combat_list"][0]["number"] = nlohmann::json::object();
      changed = true;
    }
  }
  ASSERT_TRUE(changed) << "the play scene has no GameConfig with a combat list";
  WriteFile(shadow / "scenes/GameScene.json", scene.dump());
  // The changed scene's folder goes first and so wins over the real one, while the other files
  // still come from the saved roots.
  std::vector<std::string> roots = {shadow.string()};
  roots.insert(roots.end(), saved.begin(), saved.end());
  engine::Assets::SetRoots(roots);
  engine::Resources::Clear();

  {
    // Declared before the game so that it catches the messages of the boot. The block ends both
    // before the roots are restored and the folder is deleted.
    engine::LogCapture log;
    harness::GameHarness game;
    EXPECT_TRUE(game.Boot());
    EXPECT_EQ(log.Count("scenes/GameScene.json: object \"GameConfig\", field GameConfig.combat_list: "), 1);
    EXPECT_TRUE(log.Contains("combat_list: [0]: number: expected an integer, found object {}; the default is kept"));
    EXPECT_FALSE(log.Contains("Start-up failed"));
    // Not an entry half read: the list is the code's, and a rung worth 0 bricks never pays.
    EXPECT_TRUE(GameConfig::Values().combat_list.empty());
    game.RunFor(3.0);
    EXPECT_EQ(game->scenes().activeScene().name(), "GameScene");
  }
  engine::Assets::SetRoots(saved);
  engine::Resources::Clear();
  fs::remove_all(shadow);
}

TEST(StartupFiles, ABadRowOrEntryIsNamedAndPassedOverWithoutStoppingTheStart) {
  harness::AssetFolder assets;
  harness::TestWorld world;
  const std::string header = "id,CN,US,GB,DE,PT,RU,ES,UA,FR,RO,RS,TR,IT,PL\n";
  const std::string cells = ",a,b,c,d,e,f,g,h,i,j,k,l,m,n\n";
  // Row numbers are the file's lines: the blank line counts.
  assets.Write("CSV/Language.csv", header + "play" + cells + "\n" + cells + "quit" + cells);
  assets.Write("CSV/LevelConfig.csv", "level,health_mini,health_max,boss,max_usd,brick_row\n1,1,2,3,0,1\n");
  // The reward cell is quoted because it contains a comma. Its first pair is kept and the second,
  // with x for an amount, is dropped, which leaves one reward.
  assets.Write("CSV/OutputLevelConfig.csv", "level,mReward,bossReward\n1,\"{0#5},{0#x}\",\"{1#2}\"\n");
  assets.Write("CSV/OutputMergeConfig.csv", "level,output\n1,\"{0#10}\"\n");
  // Three entries, counted from 0 in the messages: one without a path, one with a word among its
  // borders and one in order.
  assets.Write("art_manifest.json", R"({ "pixelsPerUnit": 2, "sprites": [ { "width": 4 },
      { "path": "UI/Sprite/a", "slice": [1, "two", 3, 4] }, { "path": "UI/Sprite/b", "slice": [1, 2, 3, 4] } ] })");
  assets.WritePng("UI/Sprite/a.png", 4, 4, 0xffffffff);
  assets.WritePng("UI/Sprite/b.png", 4, 4, 0xffffffff);

  engine::LogCapture log;
  LocalManager::Instance().Setup();
  LevelConfig::Instance().Setup();
  std::string why;
  EXPECT_TRUE(engine::Resources::LoadArtManifest(why)) << why;
  engine::Sprite a = engine::Resources::LoadSprite("UI/Sprite/a");
  engine::Sprite b = engine::Resources::LoadSprite("UI/Sprite/b");

  EXPECT_TRUE(log.Contains("CSV/Language.csv: row 4, column \"id\": the row has no id; skipped"));
  EXPECT_EQ(LocalManager::Instance().mLanguageData->Language.size(), 2u);
  EXPECT_TRUE(log.Contains("CSV/OutputLevelConfig.csv: row 2, column \"mReward\": reward entry \"{0#x}\" is not a type#amount pair; skipped"));
  EXPECT_EQ(LevelConfig::Instance().GetStageReward(1).size(), 1u);
  EXPECT_TRUE(log.Contains("art_manifest.json: sprite entry 0 has no \"path\"; skipped"));
  EXPECT_TRUE(log.Contains("art_manifest.json: sprite entry 1 (\"UI/Sprite/a\"), field \"slice\""));
  ASSERT_TRUE(a && b);
  EXPECT_FLOAT_EQ(a.data()->pixelDensity, 2.0f);  // the entry keeps its density
  EXPECT_EQ(a.data()->border, glm::vec4(0.0f));
  // The manifest lists left, top, right, bottom, while the border holds left, bottom, right, top,
  // so 1, 2, 3, 4 arrives as 1, 4, 3, 2.
  EXPECT_EQ(b.data()->border, glm::vec4(1, 4, 3, 2));
  EXPECT_FALSE(engine::Application::startupFailed());
}
