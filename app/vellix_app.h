// VellixApp: the program's entry: parses the command line, picks the data directory and runs the command.
#pragma once

namespace app {

class VellixApp {
 public:
  /// Returns the process exit code: 0 on success, 1 when the command failed, CLI11's code for a bad
  /// command line.
  static int Main(int argc, const char* const* argv);
};

}  // namespace app
