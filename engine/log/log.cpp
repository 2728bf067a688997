/*
 * Sends each line to the console and then to the sinks, in the order they were added. The console
 * level and switch affect standard error only; sinks get every line. All methods share one state
 * object.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::vector<LogSink*> sinks;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleEnabled = true;
};

LogState& State() {
  // Built on first use, so logging during static initialisation finds it ready.
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Exception:
      return "exception";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (state.consoleEnabled && level >= state.consoleLevel) {
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  }
  if (state.sinks.empty()) return;
  LogEntry entry{level, std::string(text)};
  // A sink may remove itself while writing: walk a copy.
  std::vector<LogSink*> sinks = state.sinks;
  for (LogSink* sink : sinks)
    sink->Write(entry);
}

void Log::AddSink(LogSink& sink) {
  State().sinks.push_back(&sink);
}

void Log::RemoveSink(LogSink& sink) {
  auto& sinks = State().sinks;
  // Drops every entry for this sink; an unregistered one changes nothing.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), &sink), sinks.end());
}

void Log::SetConsoleLevel(LogLevel level) {
  State().consoleLevel = level;
}
void Log::SetConsoleEnabled(bool enabled) {
  State().consoleEnabled = enabled;
}
bool Log::consoleEnabled() {
  return State().consoleEnabled;
}

}  // namespace engine
