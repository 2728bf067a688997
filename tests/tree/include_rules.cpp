/*
 * Walks the source folders, pulls the quoted includes out of each header and source file, and
 * turns the forbidden ones into violations with a reason. Check gathers and sorts the files,
 * CheckFile reads one line by line, and Judge decides on a single include, returning an empty
 * string when it is allowed. Judge's tests run in a fixed order and the first failure gives the
 * reason: test helper, known layer, existing header, allowed layer, then folder rank inside game/.
 * The disk is read afresh on each Check, and the root path is the only state kept.
 */
#include "tree/include_rules.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace tree {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string_view> kLayers{"engine", "game", "render", "app"};

// The layers a file of each layer (or test or benchmark folder) may include.
std::vector<std::string_view> AllowedLayers(std::string_view layer) {
  // Any other name gets all four layers: app, bench, and test folders not named after a lower
  // layer, such as tests/tree.
  if (layer == "engine") return {"engine"};
  if (layer == "game") return {"engine", "game"};
  if (layer == "render") return {"engine", "render"};
  return {"engine", "game", "render", "app"};
}

// A path without a slash comes back whole, because find then gives npos and substr takes
// everything. A bare "health.h" is therefore its own first segment and matches no layer.
std::string FirstSegment(std::string_view path) {
  return std::string(path.substr(0, path.find('/')));
}

bool Contains(const std::vector<std::string_view>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string Join(const std::vector<std::string_view>& list, size_t count) {
  std::string joined;
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    if (!joined.empty()) joined += ", ";
    joined += list[i];
  }
  return joined;
}

// The rank of a game/ path's folder in the order (the longest folder that prefixes it), or -1.
int GameFolderRank(std::string_view gamePath) {
  // The path must start with "game/", since the prefix is cut by length and not compared.
  const std::string_view inside = gamePath.substr(std::string_view("game/").size());
  int best = -1;
  size_t bestLength = 0;
  for (size_t i = 0; i < IncludeRules::kGameFolderOrder.size(); ++i) {
    const std::string_view folder = IncludeRules::kGameFolderOrder[i];
    // The slash check stops "ads" from matching "ads_extra/x.h", and the size check before it
    // keeps that index in range. Nested folders need the longest match: "economy/items/x.h" fits
    // both "economy" (rank 6) and "economy/items" (rank 12), and gets 12.
    if (inside.size() > folder.size() && inside.substr(0, folder.size()) == folder &&
        inside[folder.size()] == '/' && folder.size() > bestLength) {
      best = static_cast<int>(i);
      bestLength = folder.size();
    }
  }
  return best;
}

}  // namespace

// Position is rank, so moving an entry changes what its folder and its neighbours may include. A
// subfolder may rank far from its parent.
const std::vector<std::string_view> IncludeRules::kGameFolderOrder{
    "shared",           "framework",         "ui/progress_bars", "publisher_sdk", "ads",
    "ui/rewarded",      "economy",           "creature",         "ui/hud",        "ui/level_end",
    "economy/upgrades", "economy/skin_shop", "economy/items",    "enemies",       "spawning",
    "analytics",        "content",           "scenes",           "autoplay",
};

std::string IncludeRules::Violation::Describe() const {
  return file + ":" + std::to_string(line) + ": includes \"" + include + "\": " + reason;
}

IncludeRules::IncludeRules(fs::path sourceRoot) : root_(std::move(sourceRoot)) {}

std::vector<IncludeRules::Violation> IncludeRules::Check() const {
  std::vector<fs::path> files;
  for (const char* top : {"engine", "game", "render", "app", "tests", "bench"}) {
    // A missing top folder is skipped, as recursive_directory_iterator would throw on it.
    if (!fs::is_directory(root_ / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root_ / top)) {
      const fs::path& path = entry.path();
      if (entry.is_regular_file() && (path.extension() == ".h" || path.extension() == ".cpp"))
        files.push_back(path);
    }
  }
  // Directory iteration order is unspecified; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  std::vector<Violation> found;
  for (const fs::path& file : files)
    CheckFile(file, found);
  return found;
}

void IncludeRules::CheckFile(const fs::path& file, std::vector<Violation>& found) const {
  // Static, so the pattern is compiled once. Angle-bracket includes don't match, nor does an
  // include behind a // on its line.
  static const std::regex kQuotedInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::ifstream in(file);
  const std::string relative = fs::relative(file, root_).generic_string();
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    std::smatch match;
    if (!std::regex_search(text, match, kQuotedInclude)) continue;
    std::string reason = Judge(relative, match[1].str());
    if (!reason.empty()) found.push_back({relative, line, match[1].str(), std::move(reason)});
  }
}

std::string IncludeRules::Judge(const std::string& file, const std::string& include) const {
  std::string layer = FirstSegment(file);
  const bool isTest = layer == "tests";
  if (isTest) {
    // A test's own helpers sit beside it, or are found from tests/ or tests/<layer>/.
    layer = FirstSegment(std::string_view(file).substr(std::string_view("tests/").size()));
    for (const fs::path& base :
         {root_ / fs::path(file).parent_path(), root_ / "tests", root_ / "tests" / layer}) {
      // This comes before the layer check because a helper's path, such as "tree/include_rules.h",
      // need not start with a layer.
      if (fs::exists(base / include)) return {};
    }
  }
  const std::string target = FirstSegment(include);
  if (!Contains(kLayers, target)) return "not a header of a layer (engine, game, render, app)";
  if (!fs::exists(root_ / include)) return "no such header";
  const std::vector<std::string_view> allowed = AllowedLayers(layer);
  if (!Contains(allowed, target)) {
    return (isTest ? "tests of " : "") + layer + " may include only " + Join(allowed, allowed.size());
  }
  // Folder order binds only game/ files including game/ headers; tests of game may reach any game
  // folder.
  if (isTest || layer != "game" || target != "game") return {};

  const int fileRank = GameFolderRank(file);
  if (fileRank < 0) return "game folder of " + file + " is not in the folder order";
  const int includeRank = GameFolderRank(include);
  if (includeRank < 0) return "its game folder is not in the folder order";
  // Equal ranks pass, so a folder may include itself. From creature (7), scenes (17) is refused
  // and economy (6) is allowed.
  if (includeRank > fileRank) {
    return std::string("above its folder: ") + std::string(kGameFolderOrder[static_cast<size_t>(fileRank)]) +
           " may include " + Join(kGameFolderOrder, static_cast<size_t>(fileRank) + 1);
  }
  return {};
}

}  // namespace tree
