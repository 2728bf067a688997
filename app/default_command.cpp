#include "app/default_command.h"

#include <cstdlib>

namespace app {
namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

std::string DefaultCommand::Choose(bool windowBuilt, bool displayPresent) {
  return windowBuilt && displayPresent ? kWindow : kHeadless;
}

bool DefaultCommand::DisplayPresent() {
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

bool DefaultCommand::WindowBuilt() {
#ifdef VELLIX_HAS_WINDOW
  return true;
#else
  return false;
#endif
}

}  // namespace app
