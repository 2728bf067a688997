#include "app/vellix_app.h"

#include <exception>
#include <iostream>
#include <variant>

#include "app/command_line.h"
#include "app/data_dir.h"
#include "app/demo_command.h"

namespace app {

int VellixApp::Main(int argc, const char* const* argv) {
  std::variant<CommandLine, int> parsed = CommandLine::Parse(argc, argv, std::cout, std::cerr);
  if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
  const CommandLine& commandLine = std::get<CommandLine>(parsed);
  try {
    DemoCommand::Options options;
    options.seed = commandLine.seed;
    options.dataDir = commandLine.dataDir.empty() ? DataDir::Default() : commandLine.dataDir;
    DemoCommand::Outcome outcome = DemoCommand::Run(options);
    DemoCommand::PrintSummary(options, outcome, std::cout);
    return outcome.finished ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "vellix: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace app
