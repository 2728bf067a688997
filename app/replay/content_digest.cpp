#include "app/replay/content_digest.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/replay/fnv_hash.h"

namespace app {

std::string ContentDigest::Of(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(dir));
  }
  std::sort(files.begin(), files.end());
  engine::FnvHash fnv;
  for (const std::filesystem::path& file : files) {
    fnv.Text(file.generic_string());
    std::ifstream in(dir / file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fnv.Text(bytes);
  }
  return fnv.Hex();
}

}  // namespace app
