// Block Bastion: parses the command line, builds the runner and starts "LoadScene" (or the scene
// named with --scene, for engine demos and trying out single screens).
#include <CLI/CLI.hpp>

#include "app/Autoplay.h"
#include "app/FrameRate.h"
#include "app/GameTypes.h"
#include "app/LoadController.h"
#include "config/GameConst.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"

int main(int argc, char** argv) {
  CLI::App cli{"Block Bastion — merge tanks, break bricks."};
  engine::RunOptions opt;
  uint64_t seed = 0;
  std::string scene = "LoadScene";
  cli.add_flag("--headless", opt.headless, "Run without a window or sound, on a simulated clock");
  cli.add_option("--seconds", opt.seconds, "Simulated run length in seconds (headless default 10)")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--autoplay", opt.autoplay, "Let a scripted player buy, merge, place tanks and collect rewards");
  std::string progressCsv;
  cli.add_option("--progress-csv", progressCsv, "With --autoplay: write a progress line per simulated minute here");
  auto* shot = cli.add_option("--screenshot", opt.screenshot, "Write a PNG of the frame at --at seconds");
  cli.add_option("--at", opt.screenshotAt, "Simulated time of the screenshot, in seconds")
      ->check(CLI::NonNegativeNumber)
      ->needs(shot);
  cli.add_option("--data-dir", opt.dataDir, "Folder of the save database and the log");
  cli.add_option("--lang", opt.lang, "Switch to this language right after start-up (US, CN, DE, RU …)");
  cli.add_flag("--debug", opt.debug, "Show the debug button and the frame-rate overlay");
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of every random draw, for reproducible runs");
  cli.add_option("--scene", scene, "Start this scene instead of LoadScene (such as EngineDemo)");
  CLI11_PARSE(cli, argc, argv);
  if (*seedOpt) opt.seed = seed;

  engine::Runner runner(opt);
  LoadController::startLanguage = opt.lang;
  RegisterGameTypes();
  engine::World& world = runner.world();
  GameConst::IsDebug = opt.debug;
  if (opt.debug) FrameRate::Create(world);
  if (opt.autoplay) Autoplay::Create(world, progressCsv);
  if (!world.scenes().LoadScene(scene)) engine::Application::FailStartup(world.scenes().lastError());
  return runner.Run();
}
