#include "app/default_command.h"

#include <cstdlib>

namespace app {

std::string DefaultCommand::Choose(bool windowBuilt, bool displayPresent) {
  return windowBuilt && displayPresent ? kWindow : kHeadless;
}

bool DefaultCommand::DisplayPresent() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

bool DefaultCommand::IsSet(const char* variable) {
  const char* value = std::getenv(variable);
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
