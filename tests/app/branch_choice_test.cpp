// The testers' A/B branch choice in the running game: everything saved is erased, only the branch is
// written, and the store on disk holds nothing else when the game has closed, so the next launch is a
// fresh installation in that branch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/prefs/prefs_store.h"
#include "engine/services/application.h"
#include "engine/support/temp_dir.h"
#include "engine/testing/test_world.h"
#include "engine/ui/debug_gui_system.h"
#include "game/content/game_content.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "game/publisher_sdk/qv_manager.h"
#include "game/publisher_sdk/setting_manager.h"

namespace app {
namespace {

using game::Quorvel::Tessel::QVManager;
using game::Quorvel::Tessel::SettingsDebugWindow;

TEST(BranchChoice, ChoosingABranchInALevelLeavesOnlyTheBranchOnDiskAfterTheGameCloses) {
  engine::testing::TempDir dir;
  std::shared_ptr<const game::GameContent> content = GameSetup::LoadContent({});
  const std::string branch = content->publisher.config->ABSamples.back();
  {
    engine::testing::TestWorldOptions options;
    options.dataDir = dir.path();
    engine::testing::TestWorld test(options);
    GameSetup::Prepare(test.world(), content, dir.path());
    test.LoadScene(GameSetup::LaunchScene());
    test.StepSeconds(1);  // in the first level, its pre-play screen up
    test.prefs().SetInt("CoinAmount", 500);
    QVManager::Instance().dataManager->SetDebugWindowOpened(true);
    QVManager::Instance().settingManager->debugWindow->gameObject().SetActive(true);
    auto& gui = test.world().System<engine::DebugGuiSystem>();
    for (const std::string& press :
         {std::string(SettingsDebugWindow::kChooseAbTitle), branch, std::string(SettingsDebugWindow::kOk)}) {
      test.Step();
      gui.PressButton(press);
    }
    test.Step();
    ASSERT_TRUE(test.world().System<engine::Application>().quitRequested());
    test.Step();  // the frame the game closes after
  }
  std::unique_ptr<engine::PrefsStore> reopened = engine::PrefsStore::Open(dir.path());
  std::vector<std::string> keys;
  for (const auto& [key, value] : reopened->Snapshot())
    keys.push_back(key);
  EXPECT_EQ(keys, std::vector<std::string>{"QV_PLAYER_SAMPLE1"});
  EXPECT_EQ(reopened->GetString("QV_PLAYER_SAMPLE1"), branch);
}

}  // namespace
}  // namespace app
