/*
 * Checks loaders that read resources from a root folder: numbered files, a whole folder, or one
 * JSON file into a typed object. The tests write files into a temporary folder, load them and
 * compare both the result and the captured log. Root and log flags are static state shared by all
 * users of the manager, so the fixture sets them before a test and resets them after it.
 */
#include "game/publisher_sdk/a_resources_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/support/temp_dir.h"
#include "game/publisher_sdk/qv_config.h"
#include "game/publisher_sdk/text_asset.h"

namespace game::Quorvel {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() : previousRoot_(AResourcesManager::root()) {
    AResourcesManager::SetRoot(dir_.path());
    AResourcesManager::SetActiveLogs(Tessel::kLogResources);
  }
  // The static root outlives the temporary folder, so the earlier one is put back here, before
  // dir_ is destroyed.
  ~ResourcesTest() override {
    AResourcesManager::SetRoot(previousRoot_);
    AResourcesManager::SetActiveLogs(0);
  }
  // The parent folders come first because an ofstream does not create them.
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((dir_.path() / relative).parent_path());
    std::ofstream(dir_.path() / relative) << text;
  }

  engine::testing::TempDir dir_;
  std::filesystem::path previousRoot_;
  engine::LogCapture log_;
};

TEST_F(ResourcesTest, TheIteratorStopsAtTheFirstMissingIndexAndSaysWhatItLoaded) {
  // Index 3 is left out, so loading from 1 ends after flag2 and flag4 is not reached.
  for (int i : {1, 2, 4})
    Write("flags/flag" + std::to_string(i) + ".json", "{}");
  const std::vector<TextAsset> loaded = AResourcesManager::LoadIterator<TextAsset>("flags/flag", 1);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[1].name, "flag2");
  EXPECT_EQ(log_.Count("[Tessel - Ressource Loader] [flags/flag] : 2 TextAsset load !"), 1);
}

TEST_F(ResourcesTest, TheDictionaryHoldsEveryFileOfTheFolderByNameTheLaterWinning) {
  Write("tables/a/prices.json", "1");
  Write("tables/b/prices.json", "2");
  Write("tables/other.json", "3");
  // Four files give two entries: the text file is skipped, and both price files share the key
  // "prices", where the one from folder b replaces the one from a.
  Write("tables/readme.txt", "not a resource");
  const std::map<std::string, TextAsset> loaded = AResourcesManager::LoadDictionary<TextAsset>("tables");
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded.at("prices").text, "2");
  EXPECT_EQ(log_.Count("[Tessel - Ressource Loader] [tables] : 2 TextAsset load !"), 1);
}

TEST_F(ResourcesTest, LoadJsonGivesTheDefaultForAMissingOrMismatchedFile) {
  Write("numbers.json", R"({"data": [1, 2, 3]})");
  Write("words.json", R"({"data": ["a"]})");
  EXPECT_EQ(AResourcesManager::LoadJson<ObjectJson<std::vector<int>>>("numbers").data,
            (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(AResourcesManager::LoadJson<ObjectJson<std::vector<int>>>("missing").data.empty());
  EXPECT_EQ(log_.Count("[JSON]: missing not found !"), 1);
  // Strings cannot fill a vector of int, so the data stays empty, and the log line differs from
  // the one for an absent file.
  EXPECT_TRUE(AResourcesManager::LoadJson<ObjectJson<std::vector<int>>>("words").data.empty());
  EXPECT_TRUE(log_.Contains("[JSON]: words does not hold the expected data"));
}

TEST_F(ResourcesTest, WithTheLoaderLogFlagOffTheLoadersLogNothing) {
  // Other flags stay on, so the silence comes from the loader's own flag and not from an empty
  // mask.
  AResourcesManager::SetActiveLogs(Tessel::kLogAds | Tessel::kLogMediation);
  Write("flags/flag1.json", "{}");
  AResourcesManager::LoadIterator<TextAsset>("flags/flag", 1);
  AResourcesManager::LoadDictionary<TextAsset>("flags");
  EXPECT_EQ(log_.entries().size(), 0u);
}

}  // namespace
}  // namespace game::Quorvel
