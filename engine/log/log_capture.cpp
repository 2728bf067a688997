/*
 * Registers itself as a sink for its whole lifetime and answers counts by scanning the stored
 * entries. The log keeps only a pointer to it, so the destructor must unregister it. Console
 * settings do not affect what is recorded.
 */
#include "engine/log/log_capture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() {
  Log::AddSink(*this);
}
LogCapture::~LogCapture() {
  Log::RemoveSink(*this);
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; }));
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

int LogCapture::CountContaining(std::string_view fragment) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    // An empty fragment is found at position 0, so it matches every entry.
    return e.text.find(fragment) != std::string::npos;
  }));
}

int LogCapture::CountContaining(LogLevel level, std::string_view fragment) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace engine
