// Crashes on purpose, the way named on its command line, with the game's crash handler installed:
// crash_helper FOLDER segv|abort|throw|fpe|overflow
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "sdk/CrashHandler.h"

namespace {

// Read at run time, so the compiler cannot see through the faults below.
volatile int gZero = 0;
volatile int gOne = 1;  // a constant 1 / b compiles to a compare, with no division to fault
int* volatile gNowhere = nullptr;
volatile int gDeeper = 1 << 30;  // far past any stack

// Each level keeps a page on the stack, so the recursion cannot be turned into a loop.
[[gnu::noinline]] int Recurse(int depth) {
  if (depth > gDeeper) return 0;
  volatile char page[4096];
  page[depth % sizeof page] = static_cast<char>(depth);
  return Recurse(depth + 1) + page[0];
}

[[gnu::noinline]] void WriteThrough(int* target) { *target = 1; }

[[gnu::noinline]] int Divide(int a, int b) { return a / b; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || !CrashHandler::Install(argv[1], "0.0.0-helper", "helper")) return 2;
  const char* how = argv[2];
  std::puts("ready");
  std::fflush(stdout);
  if (!std::strcmp(how, "segv")) WriteThrough(gNowhere);
  if (!std::strcmp(how, "abort")) std::abort();
  if (!std::strcmp(how, "throw")) throw std::runtime_error("the helper's exception");
  if (!std::strcmp(how, "fpe")) return Divide(gOne, gZero);
  if (!std::strcmp(how, "overflow")) return Recurse(0);
  return 3;
}
