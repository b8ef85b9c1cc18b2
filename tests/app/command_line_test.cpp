// The command line, through the built program: each bad value gets one clear line and status 2
// before anything starts; a screenshot path that cannot be written fails at start. A long run's
// progress line, on a terminal and off it.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The status stays -1 when the program could not be started or did not exit by itself, so it never
// matches an expected exit code.
struct Outcome {
  int status = -1;
  std::string output;
};

// Runs the program through the shell and waits for its end. Single quotes keep spaces and empty
// arguments intact, as in --lang '', but an argument must not contain a single quote itself.
Outcome RunGame(const std::vector<std::string>& args) {
  std::string command = "'" BB_GAME_BINARY "'";
  for (const auto& a : args) command += " '" + a + "'";
  // The pipe carries standard output only; joining the error output to it lets a test count a
  // message whichever stream it went to.
  command += " 2>&1";
  Outcome out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.output.append(buffer, n);
  // Called only after reading to the end of the output, since a program blocked on a full pipe
  // would never exit.
  int raw = ::pclose(pipe);
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// The program with its output and error output on a pseudo-terminal, as a person at a terminal sees it.
Outcome RunOnTerminal(const std::vector<std::string>& args) {
  std::vector<std::string> all = {BB_GAME_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of all, which must not change or go away before the exec;
  // the null entry ends the list, as execv requires.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  Outcome out;
  int terminal = -1;
  // The child gets the new terminal as its input, output and error output, and sees 0 here; the
  // parent reads everything through the other end.
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) return out;
  if (pid == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  char buffer[4096];
  // Reads until the child's side is closed. An interrupted read is tried again, because ending
  // there would lose output.
  for (;;) {
    const ssize_t n = ::read(terminal, buffer, sizeof buffer);
    if (n > 0) {
      out.output.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program has gone
    }
  }
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  ::close(terminal);
  // An exec that failed shows up as status 127, set in the child above.
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// Counts without overlap, going on behind each match. The part must not be empty, or the search
// would never move forward.
int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace

TEST(CommandLine, BadValuesAreRefusedOnceWithAReason) {
  // The process id keeps test processes running at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("bb-cli-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // A plain file standing where a folder is needed: no screenshot can be created beneath it,
  // whatever the user's rights.
  std::ofstream(dir / "a-file") << "x";
  const std::string shot = (dir / "shot.png").string();

  struct Case {
    std::vector<std::string> args;
    // 2 stands for a refused option, 1 for a screenshot path that cannot be written. The message
    // is a part of the expected line, not all of it.
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--seconds", "-1"}, 2, "--seconds: \"-1\" is not a run length: give a positive number of seconds"},
      {{"--seconds", "abc"}, 2, "--seconds: \"abc\" is not a run length"},
      {{"--seconds", "inf"}, 2, "--seconds: \"inf\" is not a run length"},
      {{"--seconds", "nan"}, 2, "--seconds: \"nan\" is not a run length"},
      {{"--seconds", "0"}, 2, "--seconds: 0 is not a run length: leave --seconds out to run until you quit"},
      {{"--seconds", "2", "--screenshot", shot, "--at", "3"}, 2, "--at: 3 is after the end of the run (--seconds 2)"},
      {{"--screenshot", shot, "--at", "-0.5"}, 2, "--at: \"-0.5\" is not a time"},
      {{"--seed", "-1"}, 2, "--seed: \"-1\" is not a seed: give a whole number from 0 to 18446744073709551615"},
      {{"--seed", "1e3"}, 2, "--seed: \"1e3\" is not a seed"},
      {{"--lang="}, 2, "--lang: needs a value after the \"=\""},
      {{"--lang", ""}, 2, "--lang: \"\" is not a language"},
      {{"--lang", "XX"}, 2, "--lang: \"XX\" is not a language: use one of CN, US, GB, DE"},
      {{"--away", "0"}, 2, "--away: \"0\" is not a time away: give a whole number of seconds above 0"},
      {{"--away", "1.5"}, 2, "--away: \"1.5\" is not a time away"},
      {{"--away", "-60"}, 2, "--away: \"-60\" is not a time away"},
      {{"--no-such-option"}, 2, "--no-such-option"},
      {{"--shot", "merge", "--screenshot", shot, "--seconds", "9"}, 2, "--shot requires --autoplay"},
      {{"--autoplay", "--shot", "merge", "--seconds", "9"}, 2, "--shot requires --screenshot"},
      {{"--autoplay", "--shot", "merge", "--screenshot", shot}, 2, "--shot requires --seconds"},
      {{"--autoplay", "--shot", "menu", "--screenshot", shot, "--seconds", "9"}, 2,
       "--shot: menu not in {battle,merge,shop,checkin}"},
      {{"--screenshot", (dir / "a-file" / "shot.png").string()}, 1, "The screenshot cannot be written to"},
      {{"--screenshot", dir.string()}, 1, "it is a folder"},
  };
  for (const auto& c : cases) {
    // Every case starts from the same valid options, so the refusal can only come from what the
    // case adds.
    std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome out = RunGame(args);
    std::string shown = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(out.status, c.status) << shown << "\n" << out.output;
    // Exactly one match: a reason printed twice fails just like a missing one.
    EXPECT_EQ(Occurrences(out.output, c.message), 1) << shown << "\n" << out.output;
    // Refused before the game started: no scene, no save.
    EXPECT_EQ(out.output.find("Scene \""), std::string::npos) << shown;
  }
  // Checked once after the loop, as all cases share this data folder and a single one that started
  // and saved would leave the file.
  EXPECT_FALSE(fs::exists(dir / "data" / "save.db"));

  // Good values of the same options still run, case-blind language included.
  Outcome ok = RunGame({"--headless", "--data-dir", (dir / "data").string(), "--seconds", "0.5", "--seed", "7",
                        "--lang", "de", "--screenshot", shot, "--at", "0.5"});
  // A shot at 0.5 in a run of 0.5 seconds is allowed: the end itself still counts, while 3 in a
  // run of 2 was refused above.
  EXPECT_EQ(ok.status, 0) << ok.output;
  EXPECT_EQ(Occurrences(ok.output, "Screenshot written"), 1) << ok.output;
  EXPECT_TRUE(fs::is_regular_file(shot));
  fs::remove_all(dir);
}

// On a terminal a long run's progress line is kept in place and cleared before the closing line,
// and the console keeps to warnings meanwhile; with the output going elsewhere, or in a short run,
// nothing of it is printed.
TEST(CommandLine, ALongRunShowsItsProgressOnlyOnATerminal) {
  fs::path dir = fs::temp_directory_path() / ("bb-progress-" + std::to_string(::getpid()));
  // The folder is named after the run length, so the 59-second run starts fresh, while the two
  // 60-second runs share one and the second finds what the first left.
  auto args = [&](const char* seconds) {
    return std::vector<std::string>{"--headless", "--seed", "3", "--seconds", seconds, "--data-dir",
                                    (dir / seconds).string()};
  };
  // Back to the first column, then erase to the end of the line: the way a progress line is wiped
  // in place.
  const std::string clear = "\r\033[K";
  const std::string loaded = "Scene \"GameScene\" loaded";

  Outcome piped = RunGame(args("60"));
  EXPECT_EQ(piped.status, 0) << piped.output;
  // Off a terminal neither a carriage return nor an escape sequence may appear, and the info line
  // about the scene is printed as usual.
  EXPECT_EQ(piped.output.find('\r'), std::string::npos) << piped.output;
  EXPECT_EQ(piped.output.find("\033["), std::string::npos) << piped.output;
  EXPECT_EQ(Occurrences(piped.output, loaded), 1) << piped.output;

  Outcome shown = RunOnTerminal(args("60"));
  EXPECT_EQ(shown.status, 0) << shown.output;
  // The last clearing counts, because the line may be wiped many times during the run; the closing
  // line has to come after it.
  const size_t cleared = shown.output.rfind(clear);
  const size_t closing = shown.output.find("Headless run: 60.00 s simulated");
  ASSERT_NE(cleared, std::string::npos) << shown.output;
  ASSERT_NE(closing, std::string::npos) << shown.output;
  EXPECT_LT(cleared, closing);
  // The space in "sim " matters: the closing line contains "simulated", which must not be taken
  // for progress.
  EXPECT_EQ(shown.output.find("sim ", cleared), std::string::npos) << "a progress line after the clearing";
  EXPECT_EQ(Occurrences(shown.output, loaded), 0) << "an info line over the progress line";

  // One second shorter than the run above, which pins the limit: 60 seconds show progress, 59 do
  // not.
  Outcome brief = RunOnTerminal(args("59"));
  EXPECT_EQ(brief.status, 0) << brief.output;
  // Looks for the erase sequence and not for a bare carriage return, since a terminal puts one
  // before every newline by itself.
  EXPECT_EQ(brief.output.find("\033[K"), std::string::npos) << brief.output;
  EXPECT_EQ(Occurrences(brief.output, loaded), 1) << brief.output;
  fs::remove_all(dir);
}
