#include "engine/log/file_log_sink.h"

#include <system_error>

#include "engine/services/text_file.h"

namespace engine {

FileLogSink::FileLogSink(const std::filesystem::path& path, std::uintmax_t rotateBytes)
    : path_(path), rotateBytes_(rotateBytes) {
  // Writing to a pipe left at the path would stop the game once the pipe is full: no file then.
  if (!TextFile::HoldsOtherThanAFile(path_)) {
    std::error_code error;
    std::uintmax_t existing = std::filesystem::file_size(path_, error);
    if (!error && existing >= rotateBytes_) {
      Rotate();
    } else {
      file_ = std::fopen(path_.c_str(), "a");
      size_ = error ? 0 : existing;
    }
  }
  if (!file_) {
    Log::Warning("log: cannot write the log file " + path_.string() + "; lines go to the console only");
    return;
  }
  Log::AddSink(*this);
  registered_ = true;
}

FileLogSink::~FileLogSink() {
  // A rotation that could not open the new file leaves the sink registered, without a file.
  if (registered_) Log::RemoveSink(*this);
  if (file_) std::fclose(file_);
}

std::filesystem::path FileLogSink::OldFile(const std::filesystem::path& path) {
  std::filesystem::path old = path;
  old += ".1";
  return old;
}

void FileLogSink::Write(const LogEntry& entry) {
  if (!file_) return;
  int written = std::fprintf(file_, "[%s] %s\n", LogLevelName(entry.level), entry.text.c_str());
  if (written > 0) size_ += static_cast<std::uintmax_t>(written);
  // Errors are flushed at once so that a crash right after still leaves them on disk.
  if (entry.level >= LogLevel::Error) std::fflush(file_);
  if (size_ >= rotateBytes_) Rotate();
}

void FileLogSink::Rotate() {
  if (file_) std::fclose(file_);
  std::error_code error;
  std::filesystem::rename(path_, OldFile(path_), error);
  // When the full file cannot be renamed, it is started over rather than left to grow.
  file_ = std::fopen(path_.c_str(), error ? "w" : "a");
  size_ = 0;
}

}  // namespace engine
