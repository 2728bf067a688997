#include "engine/services/json_lines_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/application.h"
#include "engine/services/text_file.h"

namespace engine {

JsonLinesFile::JsonLinesFile(World& world, std::string fileName, std::string tag)
    : world_(world), fileName_(std::move(fileName)), tag_(std::move(tag)) {}

JsonLinesFile::~JsonLinesFile() {
  if (file_) std::fclose(file_);
}

std::filesystem::path JsonLinesFile::path() const {
  const auto* application = world_.FindSystem<Application>();
  if (!application || application->dataDirectory().empty()) return {};
  return application->dataDirectory() / fileName_;
}

namespace {

bool EndsInsideALine(std::FILE* file) {
  if (std::fseek(file, -1, SEEK_END) != 0) return false;  // empty
  const int last = std::fgetc(file);
  // Reading is followed by writing only after a seek.
  std::fseek(file, 0, SEEK_END);
  return last != EOF && last != '\n';
}

}  // namespace

void JsonLinesFile::Append(std::string_view line) {
  const std::filesystem::path& directory = world_.System<Application>().dataDirectory();
  if (directory != openedFor_) Reopen(directory);
  if (!file_) return;
  bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                 std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
  if (!written) Fail(std::strerror(errno));
}

void JsonLinesFile::Reopen(const std::filesystem::path& dataDirectory) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  failed_ = false;
  openedFor_ = dataDirectory;
  if (dataDirectory.empty()) return;
  // A pipe left at the path would take lines until it is full, then stop the game.
  if (TextFile::HoldsOtherThanAFile(dataDirectory / fileName_)) {
    Fail("not a regular file");
    return;
  }
  file_ = std::fopen((dataDirectory / fileName_).c_str(), "a+");
  if (!file_) {
    Fail(std::strerror(errno));
    return;
  }
  // A process killed in the middle of a line left it unfinished: the next record starts a line of its own
  // instead of being glued to the broken one.
  if (EndsInsideALine(file_) && (std::fputc('\n', file_) == EOF || std::fflush(file_) != 0))
    Fail(std::strerror(errno));
}

void JsonLinesFile::Fail(const std::string& why) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  failed_ = true;
  Log::Warning(tag_ + ": cannot write " + (openedFor_ / fileName_).string() + " (" + why +
               "); records are kept in memory only");
}

}  // namespace engine
