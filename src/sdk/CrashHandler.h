#pragma once
// The desktop's crash reporter. On a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) it writes
// a report into its folder — version, signal, the raw frames, then the frames with their function
// names and source lines — names the report in kPendingFile beside it, flushes the log and lets the
// signal end the process as it would have, so the exit status stays a crash.
//
// The header and the raw frames are written with async-signal-safe calls only, into buffers made at
// install time. Naming the frames needs the debug information and memory: a thread started at install
// time waits for a crash to do that and to flush the log, while the crashed thread waits for it; a
// watchdog ends the process with the original signal if it does not finish.
#include <string>

struct CrashHandler {
  // Holds the name of the latest report until the next start has told about it.
  static constexpr const char* kPendingFile = "last-crash";

  // Installs the handlers once (false when the platform refuses them); a later call only changes
  // the folder, the version and the app id written into the next report. The folder must exist.
  static bool Install(const std::string& folder, const std::string& version, const std::string& appId);
  static bool Installed();
};
