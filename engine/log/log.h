// The engine log: info, warning, error and exception lines, sent to every registered sink.
// Texts go out unchanged (colour mark-up included); sinks decide how to decorate them.
//
//   Log::Info("OnStartGame");
//   Log::Error("prefs: cannot open " + path);
//   LogCapture capture;  // in tests: records every line while it lives
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
  static void Write(LogLevel level, std::string_view text);

  /// Sinks are not owned; a sink removes itself before it is destroyed.
  static void AddSink(LogSink& sink);
  static void RemoveSink(LogSink& sink);

  /// Lines below this level are not printed on the console (standard error). Default: Info.
  static void SetConsoleLevel(LogLevel level);
  static void SetConsoleEnabled(bool enabled);
  static bool consoleEnabled();
};

}  // namespace engine
