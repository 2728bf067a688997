#include "engine/log/file_log_sink.h"

namespace engine {

FileLogSink::FileLogSink(const std::filesystem::path& path) {
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) {
    Log::Warning("log: cannot write the log file " + path.string() + "; lines go to the console only");
    return;
  }
  Log::AddSink(*this);
}

FileLogSink::~FileLogSink() {
  if (!file_) return;
  Log::RemoveSink(*this);
  std::fclose(file_);
}

void FileLogSink::Write(const LogEntry& entry) {
  std::fprintf(file_, "[%s] %s\n", LogLevelName(entry.level), entry.text.c_str());
  // Errors are flushed at once so that a crash right after still leaves them on disk.
  if (entry.level >= LogLevel::Error) std::fflush(file_);
}

}  // namespace engine
