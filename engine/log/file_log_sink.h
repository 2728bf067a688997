// Appends every log line, with its level, to a text file (the data directory's log). The file is rotated
// once it reaches a size: it becomes `<file>.1`, replacing the older one, and a new file starts, so the
// log of a game played for years takes at most twice that size.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "engine/log/log.h"

namespace engine {

class FileLogSink final : public LogSink {
 public:
  /// About 1,300 tries of the game's usual lines.
  static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

  /// Opens (appends to) the file, rotating it first when it is already full, and registers with the log.
  /// If the file cannot be opened, one warning line says so and the sink stays silent.
  explicit FileLogSink(const std::filesystem::path& path, std::uintmax_t rotateBytes = kRotateBytes);
  ~FileLogSink() override;
  FileLogSink(const FileLogSink&) = delete;
  FileLogSink& operator=(const FileLogSink&) = delete;

  void Write(const LogEntry& entry) override;
  bool isOpen() const { return file_ != nullptr; }
  /// The older file that a rotation keeps.
  static std::filesystem::path OldFile(const std::filesystem::path& path);

 private:
  /// Closes the full file, keeps it as the old one and starts an empty one (file_ stays null when that
  /// cannot be opened).
  void Rotate();

  std::filesystem::path path_;
  std::uintmax_t rotateBytes_;
  std::uintmax_t size_ = 0;
  std::FILE* file_ = nullptr;
  bool registered_ = false;
};

}  // namespace engine
