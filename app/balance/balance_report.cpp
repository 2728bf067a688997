/*
 * Sorts the players' tries by level and writes the findings as a table, two CSV files and four SVG
 * charts. Build goes over the runs once and keeps the raw values per level, per player and per try
 * number. Medians and other percentiles are worked out from those lists at the time of output, so
 * printing changes nothing in the report and the outputs draw on the same numbers. WriteFiles
 * calls both CSV printers and CoinsChart, while PrintTable stands apart and goes to a stream of
 * the caller's choice.
 */
#include "app/balance/balance_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "app/balance/svg_chart.h"
#include "app/text_format.h"
#include "game/framework/level_manager.h"
#include "game/shared/upgrade_type.h"

namespace app {
namespace {

// A bonus level is known only by its scene name holding the part that LevelManager defines, so a
// scene named otherwise counts as a normal level.
bool IsBonusScene(const std::string& scene) {
  return scene.find(game::LevelManager::BonusLevelsNameContainingPart) != std::string::npos;
}

// The sum starts from 0L so that it is added up as long rather than int. No values give 0.
double Mean(const std::vector<int>& values) {
  if (values.empty()) return 0;
  return static_cast<double>(std::accumulate(values.begin(), values.end(), 0L)) /
         static_cast<double>(values.size());
}

// Fills on the left by default, which lines numbers up at their last digit: "12" at width 5 gets
// three spaces before it. Text that is already too wide is kept whole and pushes the rest of its
// row to the right.
std::string Pad(std::string text, size_t width, bool right = true) {
  if (text.size() >= width) return text;
  std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

// One decimal, so 1 of 8 reads "12.5%". A whole of 0 gives a dash instead of a division by zero.
std::string Percent(int64_t part, int64_t whole) {
  return whole > 0 ? FormatFixed(100.0 * static_cast<double>(part) / static_cast<double>(whole), 1) + "%"
                   : "-";
}

}  // namespace

// Runs must come in player order, since the lists in the report keep the order they are given. A
// failed player is listed in failed_, but the tries it finished still count in the levels and the
// coin totals.
BalanceReport BalanceReport::Build(const Heading& heading, const std::vector<PlayerRun>& runs) {
  BalanceReport report;
  report.heading_ = heading;
  // By level number, a bonus level before the level played after it under the same number.
  using Key = std::pair<int, bool>;
  // The second comparison is reversed because false sorts before true: under level 5 the bonus key
  // {5, true} has to come before {5, false}.
  auto order = [](const Key& a, const Key& b) {
    return a.first != b.first ? a.first < b.first : a.second > b.second;
  };
  std::map<Key, BalanceLevel, decltype(order)> levels(order);
  for (const PlayerRun& run : runs) {
    if (!run.failure.empty()) report.failed_.push_back(run);
    // These two start empty for each player, which is what lets the level count players rather
    // than tries.
    std::map<Key, int, decltype(order)> triesOnLevel(order);
    std::set<Key, decltype(order)> won(order);
    int64_t earned = 0;
    std::vector<int64_t> earnedAfter;
    for (const game::TryReport& t : run.tries) {
      const Key key{t.displayLevel, IsBonusScene(t.sceneName)};
      BalanceLevel& level = levels[key];
      level.level = key.first;
      level.bonus = key.second;
      ++level.scenes[t.sceneName];
      // The count is compared before it goes up, so only a player's first try on a level adds to
      // playersReached. Afterwards it includes the current try, which the first-win figure below
      // relies on.
      if (triesOnLevel[key]++ == 0) ++level.playersReached;
      ++level.tries;
      level.trySeconds.push_back(t.gameSeconds);
      level.coinsEarned.push_back(t.earned);
      earned += t.earned;
      // This is a running total: tries that earn 10, 0 and 25 coins store 10, 10 and 35.
      earnedAfter.push_back(earned);
      if (t.won) {
        ++level.wins;
        // The insert succeeds only for the player's first win on this level. A player who loses
        // twice and then wins twice adds 4 tries and 2 wins, but one playersWon and a single 3 in
        // triesToFirstWin.
        if (won.insert(key).second) {
          ++level.playersWon;
          level.triesToFirstWin.push_back(triesOnLevel[key]);
          level.upgradesAtFirstWin.push_back(t.upgrades);
        }
      } else {
        ++level.killers[t.killer];
      }
      ++report.triesPlayed_;
    }
    // The outer list grows to the longest run seen. A player who stopped early adds nothing to
    // later tries, so those entries can hold fewer players than the first.
    for (size_t i = 0; i < earnedAfter.size(); ++i) {
      if (report.coinsAfterTry_.size() <= i) report.coinsAfterTry_.emplace_back();
      report.coinsAfterTry_[i].push_back(earnedAfter[i]);
    }
    report.coinsEarned_ += earned;
    report.coinsPerPlayer_.push_back(earned);
    // A player without a single try has no last wallet to read and is left out here, although it
    // does count as 0 in coinsPerPlayer_.
    if (!run.tries.empty()) report.coinsHeldAtEnd_.push_back(run.tries.back().coins);
    report.giftsReceived_ += run.giftsReceived;
    report.giftsPerPlayer_.push_back(run.giftsReceived);
    report.itemsOwnedPerPlayer_.push_back(run.itemsOwned);
  }
  // The map is already in report order, and each level can be moved out because the map is dropped
  // right after.
  for (auto& [number, level] : levels)
    report.levels_.push_back(std::move(level));
  return report;
}

// The answer counts from 1, so an amount reached at index 0 gives 1 and leaves 0 free to mean
// never. Each median covers only the players who played that many tries.
int BalanceReport::TriesUntilMedianEarned(int64_t coins) const {
  for (size_t i = 0; i < coinsAfterTry_.size(); ++i)
    if (Percentile(coinsAfterTry_[i], 0.5) >= coins) return static_cast<int>(i + 1);
  return 0;
}

// Each track's median is taken on its own, so the four numbers together may be a mix that no
// player held. First wins at {1,0,2,0}, {3,1,0,0} and {2,2,1,1} with "/" give 2/1/1/0.
std::string BalanceReport::UpgradesAtWin(const BalanceLevel& level, const char* separator) const {
  if (level.upgradesAtFirstWin.empty()) return "-";
  std::string text;
  for (size_t track = 0; track < 4; ++track) {
    std::vector<int> held;
    for (const std::array<int, 4>& upgrades : level.upgradesAtFirstWin)
      held.push_back(upgrades[track]);
    text += (track == 0 ? "" : separator) + std::to_string(Percentile(held, 0.5));
  }
  return text;
}

std::string BalanceReport::Counts(const std::map<std::string, int>& counts) {
  // Most first; ties by name.
  std::vector<std::pair<std::string, int>> kinds(counts.begin(), counts.end());
  // The map hands over its entries in name order and stable_sort keeps equal counts as they stand,
  // which is what settles ties by name. Counts of ant 2, bat 2 and wasp 5 become "wasp 5 ant 2 bat
  // 2". A plain sort would not promise the same text from one library to another.
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string text;
  for (const auto& [kind, count] : kinds)
    text += (text.empty() ? "" : " ") + kind + " " + std::to_string(count);
  return text.empty() ? "-" : text;
}

// The bonus level under number 5 reads "5b", which keeps it apart from the normal level 5.
std::string BalanceReport::Label(const BalanceLevel& level) {
  return std::to_string(level.level) + (level.bonus ? "b" : "");
}

std::string BalanceReport::MainScene(const BalanceLevel& level) {
  // max_element returns the first of equal entries, so on a tie the scene that comes first by name
  // is shown. Scenes with 3, 5 and 1 tries show the second one followed by "+2".
  const auto most = std::max_element(level.scenes.begin(), level.scenes.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  if (most == level.scenes.end()) return "-";
  return most->first + (level.scenes.size() > 1 ? " +" + std::to_string(level.scenes.size() - 1) : "");
}

void BalanceReport::PrintTable(std::ostream& out) const {
  out << "balance: " << heading_.players << " players x " << heading_.tries << " tries, seed "
      << heading_.seed << ", spend " << heading_.spend << "; " << triesPlayed_ << " tries played, "
      << failed_.size() << " players failed\n";
  // Two heading lines over columns as wide as the rows' (numbers to the right, text to the left).
  out << Pad("level", 5) << "  " << Pad("scene", 17, false) << "  " << Pad("reached", 7) << "  "
      << Pad("won", 4) << "  " << Pad("tries to win", 12) << "  " << Pad("win rate", 8) << "  "
      << Pad("try length", 10) << "  " << Pad("coins a try", 11) << "  "
      << Pad("upgrades at first win", 25, false) << "  killers of lost tries\n";
  // The two narrow columns of 6 and 5 and the space between them fill the 12 characters of "tries
  // to win" above. The widths here, in the line above and in the rows have to be changed together.
  out << Pad("", 5) << "  " << Pad("", 17) << "  " << Pad("", 7) << "  " << Pad("", 4) << "  "
      << Pad("med", 6) << " " << Pad("p90", 5) << "  " << Pad("", 8) << "  " << Pad("med (s)", 10) << "  "
      << Pad("mean", 11) << "  " << Pad("med HP/EatTime/Count/Size", 25, false) << "\n";
  for (const BalanceLevel& l : levels_) {
    // Percentile gives 0 for an empty list, which would read as a win in no tries, so a level
    // nobody won shows dashes.
    const bool anyWin = !l.triesToFirstWin.empty();
    out << Pad(Label(l), 5) << "  " << Pad(MainScene(l), 17, false) << "  "
        << Pad(std::to_string(l.playersReached), 7) << "  " << Pad(std::to_string(l.playersWon), 4) << "  "
        << Pad(anyWin ? std::to_string(Percentile(l.triesToFirstWin, 0.5)) : "-", 6) << " "
        << Pad(anyWin ? std::to_string(Percentile(l.triesToFirstWin, 0.9)) : "-", 5) << "  "
        << Pad(Percent(l.wins, l.tries), 8) << "  " << Pad(FormatFixed(Percentile(l.trySeconds, 0.5), 1), 10)
        << "  " << Pad(FormatFixed(Mean(l.coinsEarned), 1), 11) << "  "
        << Pad("    " + UpgradesAtWin(l, "/"), 25, false) << "  " << Killers(l) << "\n";
  }
  const PriceTables& prices = heading_.prices;
  // This median is used twice: as the coins a player earned and, further down, as a share of all
  // that the price tables ask.
  const int64_t median = Percentile(coinsPerPlayer_, 0.5);
  out << "coins earned: " << coinsEarned_ << " in all; a player earned " << median
      << " median (10th percentile " << Percentile(coinsPerPlayer_, 0.1) << ", 90th "
      << Percentile(coinsPerPlayer_, 0.9) << "), and held " << Percentile(coinsHeldAtEnd_, 0.5)
      << " median unspent at the end\n";
  out << "price tables: every upgrade " << prices.Upgrades() << " (";
  // A track's position in upgradeTracks is also its UpgradeType number, which is where its name
  // comes from.
  for (size_t track = 0; track < prices.upgradeTracks.size(); ++track) {
    out << (track == 0 ? "" : ", ") << game::ToString(static_cast<game::UpgradeType>(track)) << " "
        << prices.upgradeTracks[track];
  }
  out << "), every look for coins " << prices.looks << ": " << prices.Everything() << " in all; the median "
      << "player earned " << Percent(median, prices.Everything()) << " of it";
  // With a total price of 0 the amount would count as earned after the very first try, so the
  // price is checked as well as the result.
  if (const int until = TriesUntilMedianEarned(prices.Everything()); prices.Everything() > 0 && until > 0)
    out << ", all of it after try " << until;
  out << "\n";
  out << "gifts received: " << giftsReceived_ << " in all, " << Percentile(giftsPerPlayer_, 0.5)
      << " median a player; items owned at the end: " << Percentile(itemsOwnedPerPlayer_, 0.5)
      << " median a player\n";
  for (const PlayerRun& run : failed_)
    out << "failed: player with seed " << run.seed << ": " << run.failure << "\n";
}

// The heading has 17 columns: 12 fixed ones, one for each of the four upgrade tracks, and the
// killers. Each row must write its fields in the same order.
void BalanceReport::PrintCsv(std::ostream& out) const {
  out << "level,bonus,scenes,players_reached,players_won,tries,wins,win_rate,tries_to_first_win_median,"
         "tries_to_first_win_p90,try_seconds_median,coins_earned_per_try_mean";
  for (size_t track = 0; track < 4; ++track)
    out << ",upgrade_" << game::ToString(static_cast<game::UpgradeType>(track)) << "_at_first_win_median";
  out << ",killers\n";
  for (const BalanceLevel& l : levels_) {
    // A level nobody won leaves its win columns empty instead of 0. The upgrades are then ",,,",
    // three commas that hold four empty fields, so the killers stay in the last column.
    const bool anyWin = !l.triesToFirstWin.empty();
    out << l.level << "," << (l.bonus ? 1 : 0) << "," << Counts(l.scenes) << "," << l.playersReached << ","
        << l.playersWon << "," << l.tries << "," << l.wins << ","
        << FormatFixed(l.tries > 0 ? static_cast<double>(l.wins) / l.tries : 0, 4) << ","
        << (anyWin ? std::to_string(Percentile(l.triesToFirstWin, 0.5)) : "") << ","
        << (anyWin ? std::to_string(Percentile(l.triesToFirstWin, 0.9)) : "") << ","
        << FormatFixed(Percentile(l.trySeconds, 0.5), 2) << "," << FormatFixed(Mean(l.coinsEarned), 2) << ","
        << (anyWin ? UpgradesAtWin(l, ",") : ",,,") << "," << (l.killers.empty() ? "" : Killers(l)) << "\n";
  }
}

// Each name is written with the line break that ends the row before it, so the loop over the
// tracks can add rows in the middle without leaving a blank line. The last row closes with its
// own.
void BalanceReport::PrintRunCsv(std::ostream& out) const {
  const PriceTables& prices = heading_.prices;
  out << "name,value\n"
      << "players," << heading_.players << "\ntries_per_player," << heading_.tries << "\nseed,"
      << heading_.seed << "\nspend," << heading_.spend << "\ntries_played," << triesPlayed_
      << "\nplayers_failed," << failed_.size() << "\ncoins_earned," << coinsEarned_
      << "\ncoins_earned_per_player_median," << Percentile(coinsPerPlayer_, 0.5)
      << "\ncoins_earned_per_player_p10," << Percentile(coinsPerPlayer_, 0.1)
      << "\ncoins_earned_per_player_p90," << Percentile(coinsPerPlayer_, 0.9)
      << "\ncoins_held_at_end_per_player_median," << Percentile(coinsHeldAtEnd_, 0.5);
  for (size_t track = 0; track < prices.upgradeTracks.size(); ++track)
    out << "\nprice_upgrade_" << game::ToString(static_cast<game::UpgradeType>(track)) << ","
        << prices.upgradeTracks[track];
  out << "\nprice_upgrades," << prices.Upgrades() << "\nprice_looks," << prices.looks << "\nprice_everything,"
      << prices.Everything() << "\ntries_until_median_player_earned_everything,"
      << TriesUntilMedianEarned(prices.Everything()) << "\ngifts_received," << giftsReceived_
      << "\ngifts_received_per_player_median," << Percentile(giftsPerPlayer_, 0.5)
      << "\nitems_owned_per_player_median," << Percentile(itemsOwnedPerPlayer_, 0.5) << "\n";
}

std::vector<std::filesystem::path> BalanceReport::WriteFiles(const std::filesystem::path& dir,
                                                             std::ostream& err) const {
  std::error_code error;
  // The error is not looked at here: if the directory cannot be made, opening the first CSV file
  // fails and is reported through fail.
  std::filesystem::create_directories(dir, error);
  std::vector<std::filesystem::path> written;
  // Files written before the failure stay on disk, but the caller gets an empty list and so treats
  // the report as a whole as not written.
  auto fail = [&](const std::filesystem::path& path) {
    err << "vellix balance: cannot write " << path.string() << "\n";
    return std::vector<std::filesystem::path>{};
  };
  // The first pair spells out its type because the loop takes the type of the whole list from it;
  // the entries after it can then be plain braces.
  for (const auto& [name, print] : {std::pair<const char*, void (BalanceReport::*)(std::ostream&) const>{
                                        "balance.csv", &BalanceReport::PrintCsv},
                                    {"balance_run.csv", &BalanceReport::PrintRunCsv}}) {
    const std::filesystem::path csv = dir / name;
    // Binary mode keeps line ends as a single "\n" on each platform, so equal reports are equal
    // files.
    std::ofstream file(csv, std::ios::binary | std::ios::trunc);
    (this->*print)(file);
    // Closing flushes what is still buffered, so the check after it also catches a write that
    // fails only at the end, such as on a full disk.
    file.close();
    if (!file) return fail(csv);
    written.push_back(csv);
  }

  std::vector<std::string> names, tooltips;
  std::vector<std::optional<double>> winRate, reached, medianTries, p90Tries;
  std::vector<std::optional<SvgChart::Box>> lengths;
  // mostTries starts at 1 so that the axis of the tries chart has some height even when no level
  // was won.
  double longest = 0, mostTries = 1;
  // The plots follow the road's levels; a bonus level, met by some players between two of them, would break
  // the lines into a zigzag, so bonus levels stay in the table and the CSV.
  bool bonusLeftOut = false;
  // Each plotted level adds exactly one entry to every list below, as the charts match values to
  // names by position. A missing value therefore goes in as nullopt and is never skipped.
  for (const BalanceLevel& l : levels_) {
    if (l.bonus) {
      bonusLeftOut = true;
      continue;
    }
    names.push_back(Label(l));
    tooltips.push_back("level " + std::to_string(l.level) + (l.bonus ? " bonus" : "") + " (" +
                       Counts(l.scenes) + " tries, by " + std::to_string(l.playersReached) + " players)");
    winRate.push_back(l.tries > 0 ? std::optional<double>(100.0 * l.wins / l.tries) : std::nullopt);
    // This is a share of all players asked for, not of those who got to the level before: 16 of 64
    // players give 25.
    reached.push_back(100.0 * l.playersReached / std::max(1, heading_.players));
    if (l.triesToFirstWin.empty()) {
      medianTries.push_back(std::nullopt);
      p90Tries.push_back(std::nullopt);
    } else {
      medianTries.push_back(Percentile(l.triesToFirstWin, 0.5));
      p90Tries.push_back(Percentile(l.triesToFirstWin, 0.9));
      mostTries = std::max(mostTries, *p90Tries.back());
    }
    // A share of 0.0 comes to rank 0, which Percentile raises to 1, so the first value is the
    // shortest try. With 8 tries the 0.25 share is rank 2, the second shortest.
    SvgChart::Box box{Percentile(l.trySeconds, 0.0), Percentile(l.trySeconds, 0.25),
                      Percentile(l.trySeconds, 0.5), Percentile(l.trySeconds, 0.75),
                      Percentile(l.trySeconds, 1.0)};
    longest = std::max(longest, box.high);
    lengths.push_back(box);
  }
  const std::string players = std::to_string(heading_.players) + " players, " +
                              std::to_string(heading_.tries) + " tries each, seed " +
                              std::to_string(heading_.seed) + ", spend " + heading_.spend;
  const std::string levelsNote = players + (bonusLeftOut ? "; bonus levels are in the table" : "");

  SvgChart win("Win rate per level", "level", "percent");
  win.SetCategories(names, tooltips);
  // The range is fixed at the full 0 to 100 so that charts of different runs can be compared by
  // eye.
  win.SetValueRange(0, 100);
  win.Note(levelsNote);
  win.Bars(winRate, "#4c78a8", "tries won (%)");
  // Where few players got to, a win rate says little: the line shows how many did.
  win.Line(reached, "#f58518", "players reached (%)");

  SvgChart tries("Tries to the first win per level", "level", "tries");
  tries.SetCategories(names, tooltips);
  // A tenth is added above the highest 90th percentile and rounded up to a whole number: 12 tries
  // give 13.2 and an axis up to 14.
  tries.SetValueRange(0, std::ceil(mostTries * 1.1), true);
  tries.Note(levelsNote + "; players who won the level");
  // The median is drawn last: where the two agree, it is the line on top.
  tries.Line(p90Tries, "#e45756", "90th percentile", true);
  tries.Line(medianTries, "#4c78a8", "median");

  SvgChart length("Try length per level", "level", "game seconds");
  length.SetCategories(names, tooltips);
  length.SetValueRange(0, std::ceil(longest * 1.05));
  length.Note(levelsNote + "; box: quartiles and median, whiskers: shortest and longest");
  length.Boxes(lengths, "#54a24b", "try length");

  const SvgChart coins = CoinsChart(players);
  // The list holds pointers, so the charts are not copied; all four live until the function
  // returns.
  for (const auto& [name, chart] : {std::pair<const char*, const SvgChart*>{"win_rate.svg", &win},
                                    {"tries_to_win.svg", &tries},
                                    {"try_length.svg", &length},
                                    {"coins.svg", &coins}}) {
    const std::filesystem::path path = dir / name;
    if (!chart->Write(path)) return fail(path);
    written.push_back(path);
  }
  return written;
}

SvgChart BalanceReport::CoinsChart(const std::string& players) const {
  // The coins a player has earned after each try (the 10th, 50th and 90th percentile over the players who
  // played that far), against what the price tables ask for every track taken to a level, for every
  // upgrade and for everything the shops sell.
  std::vector<std::string> tryNames;
  std::vector<std::optional<double>> low, median, high;
  // Starting at 1 keeps the axis from having no height when there are no tries and no prices.
  double most = 1;
  for (size_t i = 0; i < coinsAfterTry_.size(); ++i) {
    tryNames.push_back(std::to_string(i + 1));
    low.push_back(static_cast<double>(Percentile(coinsAfterTry_[i], 0.1)));
    median.push_back(static_cast<double>(Percentile(coinsAfterTry_[i], 0.5)));
    high.push_back(static_cast<double>(Percentile(coinsAfterTry_[i], 0.9)));
    most = std::max(most, *high.back());
  }
  const PriceTables& prices = heading_.prices;
  // The axis has to reach the total price as well, or the dashed marks could lie above the plot
  // when players earned far less than the shops ask.
  most = std::max(most, static_cast<double>(prices.Everything()));
  SvgChart chart("Coins earned against upgrade prices", "tries played", "coins earned so far");
  chart.SetCategories(tryNames);
  chart.SetValueRange(0, std::ceil(most * 1.08));
  chart.Note(players +
             "; dashed: the coins the price tables ask (each track at a level, every upgrade, and "
             "every look too)");
  chart.Line(high, "#b279a2", "90th percentile");
  chart.Line(median, "#f58518", "median player");
  chart.Line(low, "#72b7b2", "10th percentile");
  // Every other level of the tracks, so the lines keep apart; the top level is the "every upgrade" mark.
  const size_t top = prices.everyTrackTo.size() - 1;
  for (size_t level = 2; level < top; level += 2) {
    chart.Mark(static_cast<double>(prices.everyTrackTo[level]), "#888",
               "each track at " + std::to_string(level) + ": " + std::to_string(prices.everyTrackTo[level]));
  }
  chart.Mark(static_cast<double>(prices.Upgrades()), "#333",
             "every upgrade: " + std::to_string(prices.Upgrades()));
  if (prices.looks > 0)
    chart.Mark(static_cast<double>(prices.Everything()), "#e45756",
               "+ every look: " + std::to_string(prices.Everything()));
  return chart;
}

}  // namespace app
