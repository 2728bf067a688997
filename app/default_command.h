// DefaultCommand: what `vellix` runs when no command is given: the window when this build has one and a
// display is present (DISPLAY or WAYLAND_DISPLAY set), else the headless command.
#pragma once

#include <filesystem>
#include <string>

namespace app {

class DefaultCommand {
 public:
  static constexpr const char* kWindow = "play";
  static constexpr const char* kHeadless = "sim";

  static std::string Choose(bool windowBuilt, bool displayPresent);
  /// The one line said before the headless command runs as the default: why it is headless, where the
  /// progress is kept and how to get the window.
  static std::string HeadlessNotice(bool windowBuilt, const std::filesystem::path& dataDir);
  /// DISPLAY or WAYLAND_DISPLAY is set and not empty.
  static bool DisplayPresent();
  /// The environment variable is set and not empty.
  static bool IsSet(const char* variable);
  /// Whether this build includes the window front end.
  static bool WindowBuilt();
};

}  // namespace app
