// Texts from the language table with places for values, and labels that keep working without the SDK.
#include "game/publisher_sdk/localized_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_world.h"

namespace game {
namespace {

using Quorvel::Tessel::LocalizedText;

TEST(LocalizedTextFormat, PlacesTakeTheirArgumentsAndAnythingElseStaysAsWritten) {
  struct Case {
    const char* pattern;
    std::vector<std::string> arguments;
    const char* shown;
  };
  const Case cases[] = {
      {"Enemies left: {0}", {"12"}, "Enemies left: 12"},
      {"{1} / {0}", {"a", "b"}, "b / a"},
      {"{0}{0}", {"x"}, "xx"},
      {"Level {0}", {}, "Level {0}"},         // no argument: the place stays
      {"{2}", {"a"}, "{2}"},                  // nor for a place past the arguments
      {"{x} {} { {0", {"a"}, "{x} {} { {0"},  // not places
      {"{0}", {"{1}", "no"}, "{1}"},          // an argument is not read for places
      {"Niveau réussi {0} !", {"é"}, "Niveau réussi é !"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocalizedText::Format(c.pattern, c.arguments), c.shown) << c.pattern;
}

TEST(LocalizedTextWithoutSdk, ABoundLabelKeepsItsTextAndShowWritesTheFallback) {
  engine::testing::TestWorld test;
  auto& label = test.world().CreateObject("Label").AddComponent<engine::Text>();
  label.SetText("TAP TO START");
  LocalizedText::Bind(label, "hud_tap_to_start");
  test.Step();
  EXPECT_EQ(label.text(), "TAP TO START");
  LocalizedText::Show(label, "hud_enemies_left", {"3"}, "Enemies left: 3");
  EXPECT_EQ(label.text(), "Enemies left: 3");
}

}  // namespace
}  // namespace game
