#include "sdk/CrashHandler.h"

#define BACKWARD_HAS_DW 1
#include <backward.hpp>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <ostream>
#include <streambuf>
#include <thread>

#include "engine/core/LogCrash.h"

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr size_t kDepth = 48;
// Naming the frames takes a second or two (the debug information is read then); a namer stuck on a
// lock the crash left held must not keep the process from ending.
constexpr unsigned kWatchdogSeconds = 20;

// Everything the handler reads, filled in at install time: the handler itself never formats a
// std::string or asks for memory before the raw frames are on disk.
char gFolder[2048];
char gVersion[64];
char gAppId[64];
char gReason[512];  // what an uncaught exception said, set just before it aborts
std::atomic<bool> gInstalled{false};
std::atomic<bool> gHandling{false};
volatile sig_atomic_t gSignal = 0;
// Room for a stack overflow's handler to run on.
alignas(16) char gAltStack[256 * 1024];

// Built once and never destroyed, so a crash while the program exits still finds them.
alignas(backward::StackTrace) unsigned char gTraceStorage[sizeof(backward::StackTrace)];
alignas(backward::Printer) unsigned char gPrinterStorage[sizeof(backward::Printer)];
backward::StackTrace* gTrace = nullptr;
backward::Printer* gPrinter = nullptr;
// The frames are named on a thread of their own, the namer: the crashed thread may hold the heap's
// lock or the log's, and the namer, which never runs game code and allocates from its own heap
// arena, needs neither. The handler hands it the report's descriptor and waits for its answer.
int gToNamer[2] = {-1, -1};
int gFromNamer[2] = {-1, -1};
char gReportPath[sizeof gFolder + 64];

void Copy(char* to, size_t size, const std::string& from) {
  const size_t n = std::min(size - 1, from.size());
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGABRT: return "SIGABRT (abort)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
  }
  return "unknown signal";
}

// Buffered output to a descriptor through write() alone; with no descriptor (-1), a short text
// kept in the buffer.
class FdWriter {
 public:
  explicit FdWriter(int fd) : fd_(fd) {}
  const char* Text() {
    buffer_[std::min(used_, sizeof buffer_ - 1)] = '\0';
    return buffer_;
  }
  ~FdWriter() { Flush(); }
  FdWriter& Put(const char* text) {
    while (*text) PutChar(*text++);
    return *this;
  }
  FdWriter& Number(uint64_t value, int base = 10, int width = 0) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[value % base];
      value /= base;
    } while (value && n < 24);
    while (n < width) digits[n++] = '0';
    while (n) PutChar(digits[--n]);
    return *this;
  }
  FdWriter& Address(const void* p) {
    Put("0x");
    return Number(reinterpret_cast<uintptr_t>(p), 16);
  }
  void Flush() {
    if (fd_ < 0) return;
    size_t done = 0;
    while (done < used_) {
      const ssize_t n = write(fd_, buffer_ + done, used_ - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    used_ = 0;
  }

 private:
  void PutChar(char c) {
    if (used_ == sizeof buffer_) {
      if (fd_ < 0) return;
      Flush();
    }
    buffer_[used_++] = c;
  }
  int fd_;
  char buffer_[512];
  size_t used_ = 0;
};

// The named frames go through an ostream; this one writes straight to the report.
class FdStreambuf : public std::streambuf {
 public:
  explicit FdStreambuf(FdWriter& out) : out_(out) {}

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      const char s[2] = {static_cast<char>(c), '\0'};
      out_.Put(s);
    }
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) overflow(static_cast<unsigned char>(s[i]));
    return n;
  }

 private:
  FdWriter& out_;
};

// A UTC time stamp from the epoch seconds, without the C library's time functions (not safe here).
void PutTime(FdWriter& out, int64_t seconds, bool compact) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Days to a civil date (proleptic Gregorian).
  days += 719468;
  const int64_t era = days / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yoe + era * 400 + (month <= 2);
  out.Number(year, 10, 4).Put(compact ? "" : "-").Number(month, 10, 2).Put(compact ? "" : "-").Number(day, 10, 2);
  out.Put(compact ? "-" : " ").Number(rest / 3600, 10, 2).Put(compact ? "" : ":").Number(rest / 60 % 60, 10, 2);
  out.Put(compact ? "" : ":").Number(rest % 60, 10, 2);
  if (!compact) out.Put(" UTC");
}

// Ends the process with `sig` and its default action, from inside a handler.
[[noreturn]] void EndWith(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

void OnWatchdog(int) { EndWith(gSignal ? gSignal : SIGABRT); }

// What follows it uses the C++ library and the log: watched, so that a lock the crash left held
// cannot hang the process.
void ArmWatchdog() {
  struct sigaction watchdog {};
  watchdog.sa_handler = OnWatchdog;
  sigemptyset(&watchdog.sa_mask);
  sigaction(SIGALRM, &watchdog, nullptr);
  alarm(kWatchdogSeconds);
}

// Path = folder + "/" + name, into a fixed buffer.
void JoinPath(char* out, size_t size, const char* name) {
  out[0] = '\0';
  std::strncat(out, gFolder, size - 1);
  std::strncat(out, "/", size - 1 - std::strlen(out));
  std::strncat(out, name, size - 1 - std::strlen(out));
}

// The namer names the frames into the report `fd` (none when -1) and flushes the log; then the
// process ends with `sig`.
[[noreturn]] void HandOverAndEnd(int sig, int fd) {
  ArmWatchdog();
  if (write(gToNamer[1], &fd, sizeof fd) == static_cast<ssize_t>(sizeof fd)) {
    char done = 0;
    while (read(gFromNamer[0], &done, 1) < 0 && errno == EINTR) {
    }
  }
  if (fd >= 0) close(fd);
  EndWith(sig);
}

void OnFatalSignal(int sig, siginfo_t* info, void* context) {
  // A fault inside the report, or a second thread crashing meanwhile: the first report stands.
  if (gHandling.exchange(true)) EndWith(sig);
  gSignal = sig;

  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // crash-YYYYMMDD-HHMMSS-PID.txt
  FdWriter nameText(-1);
  nameText.Put("crash-");
  PutTime(nameText, now.tv_sec, true);
  nameText.Put("-").Number(static_cast<uint64_t>(getpid())).Put(".txt");
  const char* name = nameText.Text();
  char path[sizeof gFolder + 64];
  JoinPath(path, sizeof path, name);

  std::memcpy(gReportPath, path, sizeof gReportPath);
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) HandOverAndEnd(sig, fd);  // the log still gets its line
  FdWriter out(fd);
  out.Put("Block Bastion crash report\nVersion: ").Put(gVersion).Put("\nApp: ").Put(gAppId);
  out.Put("\nTime: ");
  PutTime(out, now.tv_sec, false);
  out.Put("\nProcess: ").Number(static_cast<uint64_t>(getpid())).Put("\nSignal: ").Put(SignalName(sig));
  if (info && info->si_code == SI_USER) {
    out.Put(", sent by process ").Number(static_cast<uint64_t>(info->si_pid));
  } else if (info && info->si_code > 0) {  // raised by the fault itself
    out.Put(", at address ").Address(info->si_addr);
  }
  if (gReason[0]) out.Put("\nReason: ").Put(gReason);

  // The instruction that was interrupted starts the trace; the handler's own frames are left out.
  void* errorAddr = nullptr;
  auto* uctx = static_cast<ucontext_t*>(context);
#ifdef REG_RIP
  if (uctx) errorAddr = reinterpret_cast<void*>(uctx->uc_mcontext.gregs[REG_RIP]);
#endif
  if (errorAddr) {
    gTrace->load_from(errorAddr, kDepth, uctx, info ? info->si_addr : nullptr);
  } else {
    gTrace->load_here(kDepth, uctx, info ? info->si_addr : nullptr);
  }
  out.Put("\n\nFrames:\n");
  for (size_t i = 0; i < gTrace->size(); ++i) out.Put("#").Number(i).Put(" ").Address((*gTrace)[i].addr).Put("\n");
  out.Flush();

  // The report is whole enough to be found by the next start.
  char pending[sizeof gFolder + 32];
  JoinPath(pending, sizeof pending, CrashHandler::kPendingFile);
  if (int p = open(pending, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); p >= 0) {
    FdWriter(p).Put(name).Put("\n");
    close(p);
  }

  HandOverAndEnd(sig, fd);
}

void NameFrames(int fd) {
  if (fd < 0) {
    engine::Log::WriteAndFlushInCrash(engine::LogLevel::Error, fmt::format("Crash: {}; no report, {} cannot be written",
                                                                           SignalName(gSignal), gReportPath));
    return;
  }
  {
    FdWriter out(fd);
    out.Put("\n");
    FdStreambuf buffer(out);
    std::ostream os(&buffer);
    gPrinter->print(*gTrace, os);
    os.flush();
  }
  engine::Log::WriteAndFlushInCrash(engine::LogLevel::Error,
                                    fmt::format("Crash: {}; report written to {}", SignalName(gSignal), gReportPath));
}

void NamerLoop() {
  // Made here, so that the resolver's memory belongs to this thread's heap arena. It reads the
  // debug information only when a crash needs it: reading it ahead would slow every start.
  gPrinter = new (gPrinterStorage) backward::Printer();
  gPrinter->snippet = false;
  gPrinter->address = true;
  gPrinter->color_mode = backward::ColorMode::never;
  for (;;) {
    int fd = -1;
    const ssize_t n = read(gToNamer[0], &fd, sizeof fd);
    if (n < 0 && errno == EINTR) continue;
    if (n != static_cast<ssize_t>(sizeof fd)) return;
    NameFrames(fd);
    const char done = 1;
    (void)!write(gFromNamer[1], &done, 1);
  }
}

// An uncaught exception aborts; its message goes into the report first.
[[noreturn]] void OnTerminate() {
  if (std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      Copy(gReason, sizeof gReason, std::string("uncaught exception: ") + ex.what());
    } catch (...) {
      Copy(gReason, sizeof gReason, "uncaught exception of an unknown type");
    }
  } else {
    Copy(gReason, sizeof gReason, "std::terminate called");
  }
  std::abort();
}

}  // namespace

bool CrashHandler::Install(const std::string& folder, const std::string& version, const std::string& appId) {
  Copy(gFolder, sizeof gFolder, folder);
  Copy(gVersion, sizeof gVersion, version);
  Copy(gAppId, sizeof gAppId, appId);
  if (gInstalled) return true;

  if (pipe2(gToNamer, O_CLOEXEC) != 0 || pipe2(gFromNamer, O_CLOEXEC) != 0) {
    engine::Log::Warn("Crash reports: no pipe for the handler ({})", std::strerror(errno));
    return false;
  }
  // Unwinding once now loads the unwinder and reserves the trace's room, so the handler neither
  // loads nor allocates.
  gTrace = new (gTraceStorage) backward::StackTrace();
  gTrace->load_here(kDepth + 8);
  // The namer starts with every signal blocked: a signal for the process goes to a game thread.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  std::thread(NamerLoop).detach();
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);

  stack_t alt{};
  alt.ss_sp = gAltStack;
  alt.ss_size = sizeof gAltStack;
  sigaltstack(&alt, nullptr);

  struct sigaction sa {};
  sa.sa_sigaction = OnFatalSignal;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (int sig : kSignals) {
    if (sigaction(sig, &sa, nullptr) != 0) {
      engine::Log::Warn("Crash reports: the handler for signal {} could not be installed", sig);
      return false;
    }
  }
  std::set_terminate(OnTerminate);
  gInstalled = true;
  return true;
}

bool CrashHandler::Installed() { return gInstalled; }
