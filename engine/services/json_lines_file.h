// Appends one JSON object per line to a file of the data directory, for the analytics sinks. The data
// directory is read from Application on every append, so the sinks follow whatever the app set.
//
// With no data directory nothing is written. A file that cannot be opened or written is reported by one
// warning line ("<tag>: cannot write ..."), then left alone until the data directory changes; the sinks
// keep their in-memory records either way. Each line is flushed at once, so a killed process keeps it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class World;

class JsonLinesFile {
 public:
  /// `fileName` inside the data directory; `tag` starts the warning line.
  JsonLinesFile(World& world, std::string fileName, std::string tag);
  ~JsonLinesFile();
  JsonLinesFile(const JsonLinesFile&) = delete;
  JsonLinesFile& operator=(const JsonLinesFile&) = delete;

  /// `line` is one serialised JSON object without its newline.
  void Append(std::string_view line);

  /// The file lines go to now (empty without a data directory).
  std::filesystem::path path() const;
  bool failed() const { return failed_; }

 private:
  void Reopen(const std::filesystem::path& dataDirectory);
  void Fail(const std::string& why);

  World& world_;
  std::string fileName_;
  std::string tag_;
  std::filesystem::path openedFor_;  // the data directory the current state belongs to
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace engine
