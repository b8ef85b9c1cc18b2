#pragma once
// The log's one entry for a crash handler, kept apart from Log.h: nothing else should call it.
#include <string_view>

#include "engine/core/Log.h"

namespace engine::Log {

// Writes the line and flushes every sink without waiting long for the log's lock, which the crashed
// thread may hold for good. When the lock stays taken, the line is appended to the log file
// directly (what the sinks still buffered is lost). No listener is called.
void WriteAndFlushInCrash(LogLevel level, std::string_view line);

}  // namespace engine::Log
