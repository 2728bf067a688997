// `vellix` with no command and no display plays headless, and says so first in one line: why, where the
// progress is kept and how to open the window; naming `sim` itself says nothing of the kind.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/vellix_app.h"
#include "engine/support/temp_dir.h"
#include "scoped_env.h"

namespace app {
namespace {

using engine::testing::TempDir;
using testing::ScopedEnv;

// Standard output of one run of the program.
std::string RunCapturingOutput(std::vector<std::string> args) {
  std::vector<const char*> argv;
  for (const std::string& arg : args)
    argv.push_back(arg.c_str());
  std::ostringstream out;
  std::streambuf* old = std::cout.rdbuf(out.rdbuf());
  const int status = VellixApp::Main(static_cast<int>(argv.size()), argv.data());
  std::cout.rdbuf(old);
  EXPECT_EQ(status, 0);
  return out.str();
}

TEST(DefaultCommand, WithoutADisplayTheFirstLineSaysItPlaysHeadlessWhereProgressIsAndHowToGetTheWindow) {
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();

  const std::string defaulted = RunCapturingOutput({"vellix", "--data-dir", data});
  const std::string first = defaulted.substr(0, defaulted.find('\n'));
  EXPECT_NE(first.find("headless"), std::string::npos) << first;
  EXPECT_NE(first.find("progress is kept in " + data), std::string::npos) << first;
  EXPECT_NE(first.find("./run.sh play"), std::string::npos) << first;
  EXPECT_EQ(defaulted.find("try 1:"), first.size() + 1) << "the headless game follows:\n" << defaulted;

  const std::string named = RunCapturingOutput({"vellix", "sim", "--tries", "1", "--data-dir", data});
  EXPECT_EQ(named.find("headless"), std::string::npos) << named;
  EXPECT_EQ(named.rfind("try 1:", 0), 0u) << named;
}

}  // namespace
}  // namespace app
