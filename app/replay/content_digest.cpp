/*
 * Hashes a folder tree by feeding each regular file's relative path and then its text into one
 * running FNV hash.
 */
#include "app/replay/content_digest.h"

#include <algorithm>
#include <vector>

#include "engine/replay/fnv_hash.h"
#include "engine/services/text_file.h"

namespace app {

std::string ContentDigest::Of(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(dir));
  }
  // Directory iteration has no fixed order, so unsorted paths could give equal folders different
  // digests.
  std::sort(files.begin(), files.end());
  engine::FnvHash fnv;
  for (const std::filesystem::path& file : files) {
    fnv.Text(file.generic_string());
    fnv.Text(engine::TextFile::Read(dir / file));
  }
  return fnv.Hex();
}

}  // namespace app
