// Where the game keeps its saved progress and log.
#pragma once

#include <filesystem>

namespace app {

class DataDir {
 public:
  /// $XDG_DATA_HOME/vellix when that is set to an absolute path, else ~/.local/share/vellix
  /// (./vellix-data when not even HOME is set).
  static std::filesystem::path Default();
};

}  // namespace app
