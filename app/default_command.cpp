/*
 * Chooses what a bare `vellix` runs and words the notice for the headless case. Choose and
 * HeadlessNotice work from flags passed in, while DisplayPresent and WindowBuilt find out the real
 * values.
 */
#include "app/default_command.h"

#include <cstdlib>

namespace app {

std::string DefaultCommand::Choose(bool windowBuilt, bool displayPresent) {
  return windowBuilt && displayPresent ? kWindow : kHeadless;
}

std::string DefaultCommand::HeadlessNotice(bool windowBuilt, const std::filesystem::path& dataDir) {
  const std::string kept = "; progress is kept in " + dataDir.string() + ". ";
  // Checked first, because without a window in the build a display would not help.
  if (!windowBuilt)
    return "This build has no window, so the built-in player plays headless" + kept +
           "For the window, build with VELLIX_BUILD_WINDOW=ON (./run.sh does) and run ./run.sh play.";
  return "No display, so the built-in player plays headless" + kept +
         "For the window, run ./run.sh play where DISPLAY or WAYLAND_DISPLAY is set.";
}

bool DefaultCommand::DisplayPresent() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

bool DefaultCommand::IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  // getenv gives null for an unset variable, so the pointer is tested before its first character.
  return value && *value;
}

bool DefaultCommand::WindowBuilt() {
#ifdef VELLIX_HAS_WINDOW
  return true;
#else
  return false;
#endif
}

}  // namespace app
