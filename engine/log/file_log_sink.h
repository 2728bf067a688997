// Appends every log line, with its level, to a text file (the data directory's log).
#pragma once

#include <cstdio>
#include <filesystem>

#include "engine/log/log.h"

namespace engine {

class FileLogSink final : public LogSink {
 public:
  /// Opens (appends to) the file and registers with the log. If the file cannot be opened,
  /// one warning line says so and the sink stays silent.
  explicit FileLogSink(const std::filesystem::path& path);
  ~FileLogSink() override;
  FileLogSink(const FileLogSink&) = delete;
  FileLogSink& operator=(const FileLogSink&) = delete;

  void Write(const LogEntry& entry) override;
  bool isOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace engine
