// The command line: `vellix [demo] [--seed S] [--data-dir DIR]`; `vellix --help` explains it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <variant>

namespace app {

struct CommandLine {
  /// The command to run; "demo" when none is given.
  std::string command = "demo";
  uint64_t seed = 1;
  /// Empty when not given: the default data directory applies.
  std::filesystem::path dataDir;

  /// The parsed command line, or the exit code to stop with (0 after --help, non-zero for a bad command
  /// line); help and error texts have been written to `out` / `err` by then.
  static std::variant<CommandLine, int> Parse(int argc, const char* const* argv, std::ostream& out,
                                              std::ostream& err);
};

}  // namespace app
