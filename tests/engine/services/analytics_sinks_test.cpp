/*
 * Reports through the metrics, events and attribution services inside a test world and compares
 * the two copies they keep: records in memory and a file with one JSON object per line. The files
 * lie in the data directory set on Application, so a test sets it before it reports, then parses
 * the file back and checks it against what it sent. Attribution adds a queue that holds events
 * until Init gets a token. The last tests cover a path that cannot be written, a line cut short
 * and a world without a data directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/application.h"
#include "engine/services/attribution.h"
#include "engine/services/event_analytics.h"
#include "engine/services/metrics_reporter.h"
#include "engine/testing/test_world.h"
#include "support/file_text.h"
#include "support/json_lines.h"
#include "support/temp_dir.h"

namespace engine::testing {
namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> ReadLines(const std::filesystem::path& path) {
  return ReadJsonLines(path);
}

// The keys come in the order they were written because Json is ordered_json; plain nlohmann::json
// would sort them and hide a wrong order.
std::vector<std::string> Keys(const Json& object) {
  return JsonKeys(object);
}

// Gives a test its own world and its own empty directory. The constructor body runs once both
// members exist, so the path is real before Application is told of it and before a test reports
// anything.
class SinkTest : public ::testing::Test {
 protected:
  SinkTest() { test.world().System<Application>().SetDataDirectory(dir.path()); }

  // Declared before the world on purpose: members are destroyed in reverse order, so the world
  // goes first and the directory is removed after it.
  TempDir dir;
  TestWorld test;
};

TEST_F(SinkTest, MetricsAreWrittenAsJsonLinesAndKeptInMemory) {
  auto& metrics = test.world().System<MetricsReporter>();
  // Moves off frame 0, so that a frame number or game time left at zero would not pass for the
  // right one.
  test.Step(3);
  const double gameTime = test.world().time().time();
  // Eight entries go in and seven come out, since level_number is given twice: it stays first,
  // where the 3 was, and holds the later 4.
  metrics.ReportEvent("try_complete", {{"level_number", 3},
                                       {"level_id", "Level3"},
                                       {"abtest_name", 4u},
                                       {"ratio", 0.5},
                                       {"passed", true},
                                       {"eat_enemy_count", MetricsCounts{{"Runaway", 2}, {"Melee", 0}}},
                                       {"death_culprit", std::monostate{}},
                                       {"level_number", 4}});
  test.Step();
  metrics.ReportEvent("level_start");

  std::vector<Json> lines = ReadLines(dir.path() / "metrics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  const Json& first = lines[0];
  EXPECT_EQ(first["event"], "try_complete");
  EXPECT_EQ(first["frame"], 3);
  EXPECT_TRUE(first["time"].is_number());
  EXPECT_GT(gameTime, 0);
  // Compared without a tolerance: the double must come through the text of the file unchanged.
  EXPECT_EQ(first["game_time"].get<double>(), gameTime) << "the game time of the frame it was reported in";
  const Json& params = first["params"];
  EXPECT_EQ(Keys(params), (std::vector<std::string>{"level_number", "level_id", "abtest_name", "ratio",
                                                    "passed", "eat_enemy_count", "death_culprit"}))
      << "order kept; a repeated name keeps its place";
  EXPECT_EQ(params["level_number"], 4) << "and takes the later value";
  EXPECT_EQ(params["level_id"], "Level3");
  EXPECT_EQ(params["abtest_name"], 4);
  EXPECT_EQ(params["ratio"], 0.5);
  EXPECT_EQ(params["passed"], true);
  // A count of 0 is written as well, not dropped.
  EXPECT_EQ(params["eat_enemy_count"], (Json{{"Runaway", 2}, {"Melee", 0}}));
  // The empty variant value becomes a JSON null under its own key, so the parameter is still
  // there.
  EXPECT_TRUE(params["death_culprit"].is_null());
  EXPECT_EQ(lines[1]["event"], "level_start");
  EXPECT_EQ(lines[1]["frame"], 4);
  // empty() holds for a JSON null as well as for an object without keys, so either form passes.
  EXPECT_TRUE(lines[1]["params"].empty());

  ASSERT_EQ(metrics.records().size(), 2u);
  const MetricsRecord& record = metrics.records()[0];
  EXPECT_EQ(record.event, "try_complete");
  EXPECT_EQ(record.time.frame, 3);
  ASSERT_EQ(record.parameters.size(), 7u);
  // The plain int 4 is held as int64_t here. std::get throws on any other alternative, so this
  // checks the stored type along with the value.
  EXPECT_EQ(std::get<int64_t>(record.parameters[0].value), 4);
  EXPECT_EQ(std::get<std::string>(record.parameters[1].value), "Level3");
}

TEST_F(SinkTest, EventParametersKeepTheirTypesAndOrder) {
  auto& events = test.world().System<EventAnalytics>();
  // Unlike the metrics, these parameters keep int32_t and int64_t apart. The value of big is above
  // 2,147,483,647, so narrowing it to 32 bits would change it.
  events.LogEvent("ad_impression", {{"ad_source", "SimNet Alpha"},
                                    {"count", int32_t{3}},
                                    {"big", int64_t{5'000'000'000}},
                                    {"value", 0.0042},
                                    {"first", false}});
  events.LogEvent("qv_level_finished");

  ASSERT_EQ(events.records().size(), 2u);
  const EventParameters& p = events.records()[0].parameters;
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(std::get<std::string>(p[0].value), "SimNet Alpha");
  EXPECT_EQ(std::get<int32_t>(p[1].value), 3);
  EXPECT_EQ(std::get<int64_t>(p[2].value), 5'000'000'000);
  EXPECT_EQ(std::get<double>(p[3].value), 0.0042);
  EXPECT_EQ(std::get<bool>(p[4].value), false);

  std::vector<Json> lines = ReadLines(dir.path() / "events.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Keys(lines[0]["params"]),
            (std::vector<std::string>{"ad_source", "count", "big", "value", "first"}));
  EXPECT_EQ(lines[0]["params"]["big"], 5'000'000'000);
  EXPECT_EQ(lines[0]["params"]["value"], 0.0042);
  EXPECT_EQ(lines[1]["event"], "qv_level_finished");
}

TEST_F(SinkTest, AttributionQueuesEventsUntilInitAndNeverWritesTheToken) {
  const std::string token = "tok-9f2c81d0e3";
  auto& attribution = test.world().System<Attribution>();
  attribution.SendEvent("10_interstitials_watched");
  attribution.SendEvent("3_level_reached");
  EXPECT_EQ(attribution.queuedEvents(), 2u);
  EXPECT_TRUE(attribution.sentEvents().empty());
  // A refused Init must leave the two waiting events in the queue; they are expected further down,
  // after the real token.
  attribution.Init("");
  EXPECT_FALSE(attribution.initialised()) << "an empty token is refused";
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "attribution: Init without an app token"), 1);

  // Parts the frame of sending from the frame of delivery: the first events were sent at frame 0
  // and leave the queue at frame 2, so a stamp taken on delivery would read 2.
  test.Step(2);
  attribution.Init(token);
  attribution.SendEvent("5_level_reached");
  // A second Init changes nothing in the file: the four lines expected below are one init and
  // three events.
  attribution.Init("another");

  ASSERT_EQ(attribution.sentEvents().size(), 3u);
  EXPECT_EQ(attribution.sentEvents()[0].event, "10_interstitials_watched");
  EXPECT_TRUE(attribution.sentEvents()[0].queued);
  EXPECT_EQ(attribution.sentEvents()[0].time.frame, 0) << "stamped when sent, not when delivered";
  EXPECT_FALSE(attribution.sentEvents()[2].queued);
  EXPECT_EQ(attribution.queuedEvents(), 0u);

  // The init line comes first, then the queued events in the order they were sent, then the event
  // sent after Init.
  std::vector<Json> lines = ReadLines(dir.path() / "attribution.jsonl");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["type"], "init");
  EXPECT_EQ(lines[1]["event"], "10_interstitials_watched");
  EXPECT_EQ(lines[1]["queued"], true);
  EXPECT_EQ(lines[2]["event"], "3_level_reached");
  EXPECT_EQ(lines[3]["event"], "5_level_reached");
  EXPECT_EQ(lines[3]["queued"], false);
  // Searches the raw text, so the token would be found under any key. A file that could not be
  // read would also give npos, but the four lines asserted above rule that out.
  EXPECT_EQ(FileText(dir.path() / "attribution.jsonl").find(token), std::string::npos);
  EXPECT_FALSE(test.log().Contains(token));
}

// A directory cannot be opened to append; a pipe can, and would take records until it is full and then
// stop the game: more records than a pipe holds are reported here.
TEST(SinkFileTest, AFileThatCannotBeWrittenIsReportedOnceAndRecordsStillWork) {
  // Each function puts its obstacle at the path before the first report. ASSERT_EQ may stand in
  // the lambda because it returns void; a failure there leaves the lambda, not the test.
  const std::pair<const char*, std::function<void(const std::filesystem::path&)>> cases[] = {
      {"a directory", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
      {"a pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
  };
  // 64 KB over 2000 records is about 33 bytes a record, and the event name with its one parameter
  // already takes more.
  constexpr int kRecords = 2000;  // over 64 KB of lines
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    TestWorld test;
    test.world().System<Application>().SetDataDirectory(dir.path());
    make(dir.path() / "metrics.jsonl");
    auto& metrics = test.world().System<MetricsReporter>();
    for (int i = 0; i < kRecords; ++i)
      metrics.ReportEvent("level_start", {{"level_number", i}});
    EXPECT_EQ(metrics.records().size(), static_cast<size_t>(kRecords));
    // One warning for 2000 reports: after the first failure the sink stays silent, so the log is
    // not flooded.
    EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "metrics: cannot write"), 1);
    EXPECT_TRUE(metrics.file().failed());

    // The failed state belongs to the old path. In the new directory just the new record is
    // written, one line, while memory goes on to 2001; the earlier 2000 are not written again.
    TempDir other;
    test.world().System<Application>().SetDataDirectory(other.path());
    metrics.ReportEvent("level_start", {{"level_number", 9}});
    EXPECT_EQ(ReadLines(other.path() / "metrics.jsonl").size(), 1u) << "a new data directory is tried again";
    EXPECT_EQ(metrics.records().size(), static_cast<size_t>(kRecords) + 1);
  }
}

TEST_F(SinkTest, ALineLeftUnfinishedByAKilledGameDoesNotSwallowTheNextRecord) {
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before the service opens it. They end without a newline: a plain append would join the new
  // record to the broken one and give two lines, not three.
  std::ofstream(dir.path() / "metrics.jsonl") << "{\"event\":\"level_start\"}\n{\"event\":\"try_comp";
  test.world().System<MetricsReporter>().ReportEvent("level_start", {{"level_number", 2}});

  std::ifstream in(dir.path() / "metrics.jsonl");
  // Read as plain text, since ReadLines would throw while parsing the broken line.
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "{\"event\":\"try_comp") << "the broken line is kept as it was";
  EXPECT_EQ(Json::parse(lines[2])["params"]["level_number"], 2);
}

TEST(SinkWithoutDataDirectory, RecordsStayInMemoryOnly) {
  TestWorld test;
  auto& events = test.world().System<EventAnalytics>();
  events.LogEvent("qv_level_finished");
  events.LogEvent("");
  EXPECT_EQ(events.records().size(), 1u) << "a nameless event is refused";
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "events: an event without a name"), 1);
  // Having no path is not a failure: records are kept and the file stays untried.
  EXPECT_TRUE(events.file().path().empty());
  EXPECT_FALSE(events.file().failed());
}

}  // namespace
}  // namespace engine::testing
