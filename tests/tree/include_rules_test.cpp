// The include rules hold for the whole source tree, and a planted wrong include is caught with its file,
// line and reason.
#include "tree/include_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace tree {
namespace {

namespace fs = std::filesystem;

// Runs over the real tree, and joins all violations into the failure message so that one run shows
// every bad include.
TEST(IncludeRules, TheSourceTreeKeepsItsLayersAndGameFolderOrder) {
  const std::vector<IncludeRules::Violation> found = IncludeRules(VELLIX_SOURCE_DIR).Check();
  std::string report;
  for (const IncludeRules::Violation& violation : found)
    report += violation.Describe() + "\n";
  EXPECT_TRUE(found.empty()) << report;
}

// A small tree in a temporary folder: one header per layer and per game folder used below.
class PlantedTree : public ::testing::Test {
 protected:
  // The random suffix keeps runs on the same machine from sharing a folder. The headers have to
  // exist on disk, because Judge refuses an include whose target is missing, and they include
  // nothing, so they add no violations themselves.
  void SetUp() override {
    std::random_device seed;
    root_ = fs::temp_directory_path() / ("vellix-include-rules-" + std::to_string(seed()));
    for (const char* header : {"engine/core/world.h", "game/framework/observer.h", "game/creature/health.h",
                               "game/scenes/level_scene.h", "render/window.h", "app/vellix_app.h"}) {
      Write(header, "#pragma once\n");
    }
  }
  void TearDown() override { fs::remove_all(root_); }

  // Parent folders are created first, since ofstream doesn't create them. The temporary stream
  // closes at the end of the statement, so the text is on disk before a following Check reads it.
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file) << text;
  }
  std::vector<IncludeRules::Violation> Check() const { return IncludeRules(root_).Check(); }

  fs::path root_;
};

// Each case breaks one rule, and together they reach the layer, missing header and folder order
// reasons in Judge.
TEST_F(PlantedTree, AWrongIncludeIsReportedWithItsFileLineAndReason) {
  struct Case {
    const char* file;
    const char* include;
    const char* reason;
  };
  const Case cases[] = {
      {"game/creature/tentacle.cpp", "game/scenes/level_scene.h",
       "above its folder: creature may include shared, framework, publisher_sdk, ads, economy, creature"},
      {"engine/core/scene.cpp", "game/framework/observer.h", "engine may include only engine"},
      {"render/scene_renderer.cpp", "game/creature/health.h", "render may include only engine, render"},
      {"game/framework/hub.cpp", "render/window.h", "game may include only engine, game"},
      {"tests/render/draw_test.cpp", "app/vellix_app.h", "tests of render may include only engine, render"},
      {"game/creature/eyes.cpp", "game/creature/missing.h", "no such header"},
      {"game/toys/toy.cpp", "game/creature/health.h",
       "game folder of game/toys/toy.cpp is not in the folder order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The planted include sits on the third line, after a comment and an angle-bracket include
    // that must not be reported; hence the line number expected below.
    Write(c.file, std::string("// planted\n#include <vector>\n#include \"") + c.include + "\"\n");
    const std::vector<IncludeRules::Violation> found = Check();
    // ASSERT leaves the test on a mismatch, so found[0] is never read from an empty vector.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, c.file);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].include, c.include);
    EXPECT_EQ(found[0].reason, c.reason);
    // Without this the file would still be there for the next case, and Check would find two
    // violations instead of one.
    fs::remove(root_ / c.file);
  }
}

// All files are planted before the single Check, so one wrongly refused include fails the test.
TEST_F(PlantedTree, IncludesDownwardsAndTestHelpersPass) {
  Write("game/scenes/level_scene.cpp",
        "#include \"game/creature/health.h\"\n#include \"engine/core/world.h\"\n");
  Write("render/window.cpp", "#include \"engine/core/world.h\"\n");
  Write("app/play.cpp", "#include \"render/window.h\"\n#include \"game/scenes/level_scene.h\"\n");
  // The helper lies under tests/engine/ but is included from tests/game/. It isn't beside the
  // including file, so it is found from tests/, and there is no engine/support/temp_dir.h at the
  // root to satisfy the ordinary layer check.
  Write("tests/engine/support/temp_dir.h", "#pragma once\n");
  Write("tests/game/hub_test.cpp",
        "#include \"engine/support/temp_dir.h\"\n#include \"game/scenes/level_scene.h\"\n");
  EXPECT_TRUE(Check().empty());
}

}  // namespace
}  // namespace tree
