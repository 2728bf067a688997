/*
 * Checks Application by itself: the device identifier it stores in the data directory, the
 * addresses it agrees to open, quitting and the version text. A TestWorld stands for one launch of
 * the game, so what lasts between launches is tested with a second world on the same directory. An
 * accepted address is logged, listed in openedUrls and passed to the handler if one is set; a
 * refused one leaves just a warning.
 */
#include "engine/services/application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "support/temp_dir.h"

namespace engine::testing {
namespace {

// The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8, 9, a
// or b. regex_match has to cover the whole text, so a stray newline or space would fail.
const std::regex kUuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

// One launch of the game: the world is gone when this returns, so a second call can learn the
// identifier from the directory alone. An empty path acts as no data directory.
std::string DeviceIdIn(const std::filesystem::path& dataDir) {
  TestWorld test;
  auto& application = test.world().System<Application>();
  application.SetDataDirectory(dataDir);
  return application.deviceId();
}

TEST(ApplicationDeviceId, IsMadeOnceAndReusedByLaterLaunches) {
  TempDir dir;
  std::string first = DeviceIdIn(dir.path());
  EXPECT_TRUE(std::regex_match(first, kUuid)) << first;
  std::ifstream stored(dir.path() / "device-id");
  std::string line;
  // getline drops the line end, so the comparison holds whether or not the file closes with a
  // newline.
  std::getline(stored, line);
  EXPECT_EQ(line, first);

  EXPECT_EQ(DeviceIdIn(dir.path()), first) << "the second launch reads it back";
  TempDir other;
  EXPECT_NE(DeviceIdIn(other.path()), first) << "another installation gets its own";
}

TEST(ApplicationDeviceId, WithoutADataDirectoryItLastsForTheWorldOnly) {
  TestWorld test;
  auto& application = test.world().System<Application>();
  std::string id = application.deviceId();
  EXPECT_TRUE(std::regex_match(id, kUuid));
  EXPECT_EQ(application.deviceId(), id);
  EXPECT_NE(DeviceIdIn({}), id) << "random bytes, not the world's seed";
}

TEST(ApplicationDeviceId, AnUnreadableFileIsReplaced) {
  TempDir dir;
  std::ofstream(dir.path() / "device-id") << "not an id\n";
  TestWorld test;
  auto& application = test.world().System<Application>();
  application.SetDataDirectory(dir.path());
  std::string id = application.deviceId();
  EXPECT_TRUE(std::regex_match(id, kUuid));
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "does not hold a device identifier"), 1);
  // The new identifier must have replaced the bad text in the file; otherwise this later launch
  // would make yet another one.
  EXPECT_EQ(DeviceIdIn(dir.path()), id);
}

TEST(ApplicationOpenUrl, RefusesAnythingButWebAddresses) {
  TestWorld test;
  auto& application = test.world().System<Application>();
  std::vector<std::string> handled;
  application.SetUrlHandler([&](const std::string& url) { handled.push_back(url); });
  for (const char* bad :
       {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "mailto:a@b.c",
        "example.com/privacy", "//example.com", "http:/example.com", "https://", "https:///path",
        "https://example.com/a b", "https://example.com/\nfake line", "sms:+3312345"}) {
    EXPECT_FALSE(application.OpenURL(bad)) << bad;
  }
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "app: refused to open a URL"), 13);
  EXPECT_FALSE(test.log().Contains("fake line")) << "a refused text never reaches the log";
  EXPECT_TRUE(handled.empty());
  EXPECT_TRUE(application.openedUrls().empty());

  EXPECT_TRUE(application.OpenURL("https://example.com/privacy?lang=fr"));
  // The scheme is matched without regard to case, and the address is kept as it was written, not
  // turned to lower case.
  EXPECT_TRUE(application.OpenURL("HTTP://Example.com"));
  EXPECT_EQ(application.openedUrls(),
            (std::vector<std::string>{"https://example.com/privacy?lang=fr", "HTTP://Example.com"}));
  EXPECT_EQ(handled, application.openedUrls());
  EXPECT_EQ(test.log().Count("app: open URL https://example.com/privacy?lang=fr"), 1);
}

TEST(ApplicationOpenUrl, NeverRunsWhatTheAddressHolds) {
  TempDir dir;
  std::filesystem::path marker = dir.path() / "ran";
  TestWorld test;
  auto& application = test.world().System<Application>();
  // Each would create the marker if it went through a shell.
  for (const std::string& url : {"https://example.com/;touch${IFS}" + marker.string(),
                                 "https://example.com/$(touch${IFS}" + marker.string() + ")",
                                 "https://example.com/`touch${IFS}" + marker.string() + "`",
                                 "https://example.com/'&&touch${IFS}" + marker.string() + "&&'"}) {
    EXPECT_TRUE(application.OpenURL(url));
  }
  // Lets two frames pass, so that work put off to a later frame would also have left its mark.
  test.Step(2);
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(application.openedUrls().size(), 4u);
}

TEST(Application, QuitSetsTheFlagAndTheVersionIsTheProjects) {
  TestWorld test;
  auto& application = test.world().System<Application>();
  EXPECT_FALSE(application.quitRequested());
  application.Quit();
  // The second call is harmless and logs nothing more, hence the count of 1 below.
  application.Quit();
  EXPECT_TRUE(application.quitRequested());
  EXPECT_EQ(test.log().Count("app: quit requested"), 1);
  EXPECT_TRUE(std::regex_match(application.version(), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")));
}

}  // namespace
}  // namespace engine::testing
