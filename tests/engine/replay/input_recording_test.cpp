// The replay file: everything written reads back exactly, and hostile or damaged files are refused with
// the line and what is wrong, never a crash.
#include "engine/replay/input_recording.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace engine {
namespace {

// Holds values that are hard to carry through text: the largest 64-bit seed, 1e-300, a string with
// a space, a newline and a percent sign, and an empty string. The damage cases search the written
// text for exact pieces such as "f 540", " K 9" and " w c k", so changing a value here can leave
// those cases with nothing to replace.
InputRecording Sample() {
  InputRecording r;
  r.version = "0.1.0";
  r.seed = 18446744073709551615ULL;
  r.contentDigest = "00ff00ff00ff00ff";
  r.settings = "ads=off";
  r.prefs = {{"Coins", 42}, {"Volume", 0.1f}, {"Name", std::string("two words\n% and more")}, {"Empty", ""}};
  r.preludeReads = {0.0, 1e-300};
  FrameInputs frame;
  // Neither 1/60 nor 0.1 + 0.2 has a short decimal form; the sum is not even the double nearest
  // 0.3, so a writer that rounded would fail the exact comparison.
  frame.clockReads = {1.0 / 60, 0.1 + 0.2};
  frame.screenWidth = 540;
  frame.screenHeight = 960;
  frame.timeScale = 0;
  frame.events = {{InputEvent::Kind::Down, {270.25f, -3.5f}, 0, Key::Count},
                  {InputEvent::Kind::Move, {1e-7f, 1e7f}, 2, Key::Count},
                  {InputEvent::Kind::Up, {0, 0}, -1, Key::Count},
                  {InputEvent::Kind::KeyDown, {0, 0}, 0, Key::Escape},
                  {InputEvent::Kind::KeyUp, {0, 0}, 0, Key::Left}};
  frame.joysticks = {Vec2(0.3f, -1.0f), std::nullopt};
  frame.adAnswers = {{AdAnswer::Kind::Watch, ""},
                     {AdAnswer::Kind::Close, ""},
                     {AdAnswer::Kind::Click, ""},
                     {AdAnswer::Kind::BannerClick, "banner unit"}};
  // The second frame has empty lists and a time scale of 1, which puts "0x1p+0 0 0 0 0" in the
  // text. The first of those four zeros is the clock reading count, and the damage cases edit it
  // there.
  r.frames = {frame, FrameInputs{{}, 1, 1, 1, {}, {}, {}}};
  r.tryLines = {"try 1: level 1 Park_01 won, eaten 12/12"};
  r.worldDigest = "0123456789abcdef";
  return r;
}

std::string Text(const InputRecording& r) {
  std::ostringstream out;
  r.Write(out);
  return out.str();
}

TEST(InputRecording, WhatIsWrittenReadsBackExactly) {
  const InputRecording written = Sample();
  std::istringstream in(Text(written));
  const InputRecording read = InputRecording::Parse(in);
  EXPECT_EQ(read.version, written.version);
  EXPECT_EQ(read.seed, written.seed);
  EXPECT_EQ(read.contentDigest, written.contentDigest);
  EXPECT_EQ(read.settings, written.settings);
  EXPECT_EQ(read.prefs, written.prefs);
  EXPECT_EQ(read.preludeReads, written.preludeReads);
  // Stops the test here on a wrong count, because the lines below index into the frames.
  ASSERT_EQ(read.frames.size(), 2u);
  const FrameInputs& a = read.frames[0];
  const FrameInputs& b = written.frames[0];
  EXPECT_EQ(a.clockReads, b.clockReads) << "clock readings are kept to the last bit";
  EXPECT_EQ(a.screenWidth, 540);
  EXPECT_EQ(a.timeScale, 0.0f);
  ASSERT_EQ(a.events.size(), b.events.size());
  for (size_t i = 0; i < a.events.size(); ++i) {
    EXPECT_EQ(a.events[i].kind, b.events[i].kind) << i;
    EXPECT_EQ(a.events[i].position, b.events[i].position) << i;
    EXPECT_EQ(a.events[i].id, b.events[i].id) << i;
    EXPECT_EQ(a.events[i].key, b.events[i].key) << i;
  }
  EXPECT_EQ(a.joysticks, b.joysticks);
  EXPECT_EQ(a.adAnswers, b.adAnswers);
  EXPECT_EQ(read.tryLines, written.tryLines);
  EXPECT_EQ(read.worldDigest, written.worldDigest);
}

TEST(InputRecording, DamagedFilesAreRefusedNamingTheLine) {
  const std::string good = Text(Sample());
  // The +1 steps over the newline so that the offset is that of the "f" itself. Keeping 12
  // characters from there leaves "f 540 960 0x", which cuts the time scale off after its prefix.
  const size_t frameLine = good.find("\nf ") + 1;
  // Changes the first match only. If the piece is not found, std::string::replace throws
  // out_of_range, so a pattern that no longer fits Sample stops the test instead of passing an
  // undamaged file.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  // The line numbers expected here depend on what Sample writes ahead of its first frame. In "not
  // finite" the clock count becomes 1 and its reading is inf, so the count is valid and the
  // reading is at fault. The seed ending in 616 is 2^64, one more than 64 bits can hold.
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"another file", "GIF89a\n", "line 1: not a replay file"},
      {"a later format", replaced("vellix-replay 1", "vellix-replay 2"), "line 1: a replay format"},
      {"no end", good.substr(0, good.rfind("end ")), "ends early"},
      {"cut inside a frame", good.substr(0, frameLine + 12), "line 11: bad time scale"},
      {"wrong frame count", replaced("\nend 2", "\nend 3"), "frame count does not match"},
      {"after the end", good + "f 1 1 0x1p+0 0 0 0 0\n", "text after the end"},
      {"not a number", replaced("f 540", "f abc"), "line 11: bad screen width 'abc'"},
      {"a huge count", replaced("0x1p+0 0 0 0 0", "0x1p+0 99999999999 0 0 0"), "bad clock reading count"},
      {"not finite", replaced("0x1p+0 0 0 0 0", "0x1p+0 1 inf 0 0 0"), "bad clock reading 'inf'"},
      {"unknown event", replaced(" K 9", " X 9"), "unknown event kind 'X'"},
      {"key out of range", replaced(" K 9", " K 11"), "bad key '11'"},
      {"unknown answer", replaced(" w c k", " w c z"), "unknown advert answer 'z'"},
      {"banner without its unit", good.substr(0, good.find("banner%20unit")) + "\n",
       "ends before its banner ad unit"},
      {"bad escape", replaced("two%20words", "two%2"), "bad escape"},
      {"frames before the prelude", replaced("prelude", "f 1 1 0x1p+0 0 0 0 0\nprelude"),
       "unexpected 'f' here"},
      {"extra words", replaced("seed 18446744073709551615", "seed 1 2"), "line 3: unexpected '2'"},
      {"seed too large", replaced("seed 18446744073709551615", "seed 18446744073709551616"), "bad seed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.text);
    try {
      InputRecording::Parse(in);
      // Reached when Parse returns without throwing. ADD_FAILURE does not leave the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const ReplayFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace engine
