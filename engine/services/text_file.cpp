#include "engine/services/text_file.h"

#include <cstdint>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

std::string Size(std::size_t bytes) {
  return bytes >= (1u << 20) && bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MB"
                                                        : std::to_string(bytes) + " bytes";
}

}  // namespace

std::string TextFile::Read(const std::filesystem::path& file, std::size_t limit) {
  std::error_code error;
  // Asked before opening: opening a pipe blocks until something writes to it.
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error && error != std::errc::no_such_file_or_directory)
    throw TextFileError(file, "cannot be read (" + error.message() + ")");
  if (!std::filesystem::exists(status)) throw TextFileError(file, "does not exist", true);
  if (!std::filesystem::is_regular_file(status)) throw TextFileError(file, "is not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size > limit) throw TextFileError(file, "is larger than " + Size(limit));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TextFileError(file, "cannot be opened");
  // Read in pieces, never more than a piece past the limit: the file may have grown since its size
  // was asked.
  std::string text;
  char piece[1 << 16];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    if (text.size() > limit) throw TextFileError(file, "is larger than " + Size(limit));
  }
  if (in.bad()) throw TextFileError(file, "cannot be read");
  return text;
}

bool TextFile::HoldsOtherThanAFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

}  // namespace engine
