// VellixApp: the program's entry: parses the command line, picks the data directory and runs the command.
#pragma once

namespace app {

class VellixApp {
 public:
  /// Returns the process exit code: 0 on success, 1 when the command failed, 2 for a bad command line or
  /// bad content.
  static int Main(int argc, const char* const* argv);
};

}  // namespace app
