/*
 * Builds the lists of props and themes from parsed content and looks entries up by name.
 * Scenery::Read finishes the props before it starts the themes, because a scatter rule is checked
 * against the names of the props already read. Entries are appended one at a time, and each is
 * read against the list as it stands before it joins, which is how duplicate names are found.
 * Lookups scan the list from the front and hand out pointers into it.
 */
#include "game/content/scenery.h"

#include <algorithm>

#include "game/content/content_reader.h"
#include "game/content/looks.h"

namespace game {
namespace {

// Null when nothing matches. The pointer aims at an element inside the vector, so it must not be
// kept across anything that makes the vector grow or go away.
template <class Entry>
const Entry* FindNamed(const std::vector<Entry>& entries, std::string_view name) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
  return it == entries.end() ? nullptr : &*it;
}

// Names are compared within one list only, so a prop and a theme may share a name.
template <class Entry>
std::string UniqueName(const ContentReader& in, const std::vector<Entry>& earlier) {
  std::string name = in.String("name");
  if (name.empty()) in.Fail("name", "a non-empty name");
  if (FindNamed(earlier, name)) in.Fail("name", "a name no other entry has (\"" + name + "\" is taken)");
  return name;
}

PropLook ReadProp(const ContentReader& in, const std::vector<PropLook>& earlier) {
  PropLook prop;
  prop.name = UniqueName(in, earlier);
  for (const ContentReader& part : in.Array("parts", 1, PropLook::kMaxParts))
    prop.parts.push_back(Looks::ReadColouredPart(part));
  if (in.Has("block")) prop.block = in.Vector3("block", PartLook::kSize);
  return prop;
}

ScatterRule ReadRule(const ContentReader& in, const std::vector<PropLook>& props) {
  ScatterRule rule;
  rule.prop = in.String("prop");
  if (!FindNamed(props, rule.prop)) in.Fail("prop", "the name of a prop in this file's props");
  rule.count = in.Integer("count", 0, ScatterRule::kMaxCount);
  rule.seed = in.Integer("seed", rule.seed, 0, 1 << 30);
  rule.band = in.Number("band", rule.band, ScatterRule::kBand);
  rule.clearance = in.Number("clearance", rule.clearance, ScatterRule::kClearance);
  if (in.Has("scale")) {
    rule.scale = in.Vector2("scale", ScatterRule::kScale);
    // Equal ends pass, so [2, 2] gives one fixed size, while [2, 1] fails.
    if (rule.scale.x > rule.scale.y) in.Fail("scale", "[smallest, largest] with smallest <= largest");
  }
  return rule;
}

ThemeContent ReadTheme(const ContentReader& in, const std::vector<ThemeContent>& earlier,
                       const std::vector<PropLook>& props) {
  ThemeContent theme;
  theme.name = UniqueName(in, earlier);
  theme.sky = in.ColorValue("sky", theme.sky);
  theme.horizon = in.ColorValue("horizon", theme.horizon);
  theme.surround = in.ColorValue("surround", theme.surround);
  theme.fogStart = in.Number("fogStart", theme.fogStart, ThemeContent::kFog);
  theme.fogEnd = in.Number("fogEnd", theme.fogEnd, ThemeContent::kFog);
  // Tested after both ends are read, so a file that sets just one is held against the default of
  // the other: fogStart 200 alone fails against fogEnd 150. Equal values fail too.
  if (theme.fogEnd <= theme.fogStart) in.Fail("fogEnd", "more than fogStart");
  for (const ContentReader& rule : in.OptionalArray("scatter", ThemeContent::kMaxRules))
    theme.scatter.push_back(ReadRule(rule, props));
  return theme;
}

}  // namespace

const PropLook* Scenery::FindProp(std::string_view name) const {
  return FindNamed(props, name);
}

const ThemeContent* Scenery::FindTheme(std::string_view name) const {
  return FindNamed(themes, name);
}

Scenery Scenery::Read(const ContentReader& file) {
  Scenery scenery;
  for (const ContentReader& prop : file.Array("props", 1, kMaxProps))
    scenery.props.push_back(ReadProp(prop, scenery.props));
  // Needs the complete props list from the loop above; with the loops swapped, every scatter rule
  // would fail its prop check.
  for (const ContentReader& theme : file.Array("themes", 1, kMaxThemes))
    scenery.themes.push_back(ReadTheme(theme, scenery.themes, scenery.props));
  return scenery;
}

}  // namespace game
