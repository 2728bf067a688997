// Records every log line while it lives; tests assert on the lines they expect.
#pragma once

#include <string_view>
#include <vector>

#include "engine/log/log.h"

namespace engine {

class LogCapture final : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogEntry& entry) override { entries_.push_back(entry); }

  const std::vector<LogEntry>& entries() const { return entries_; }
  /// Lines whose text equals `text` exactly.
  int Count(std::string_view text) const;
  int Count(LogLevel level) const;
  /// Lines whose text contains `fragment`.
  int CountContaining(std::string_view fragment) const;
  bool Contains(std::string_view fragment) const { return CountContaining(fragment) > 0; }
  /// Lines at `level` whose text contains `fragment`.
  int CountContaining(LogLevel level, std::string_view fragment) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
};

}  // namespace engine
