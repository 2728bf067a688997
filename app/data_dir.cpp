#include "app/data_dir.h"

#include <cstdlib>

namespace app {

std::filesystem::path DataDir::Default() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid by the XDG rules and are ignored.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "vellix";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "vellix";
  return std::filesystem::current_path() / "vellix-data";
}

}  // namespace app
