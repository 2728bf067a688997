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

namespace app {
namespace {

// Until the content has upgrades, price tables and gifts, their columns say so instead of a number.
constexpr const char* kNotYet = "n.a.";

double Mean(const std::vector<int>& values) {
  if (values.empty()) return 0;
  return static_cast<double>(std::accumulate(values.begin(), values.end(), 0L)) /
         static_cast<double>(values.size());
}

std::string Pad(std::string text, size_t width, bool right = true) {
  if (text.size() >= width) return text;
  std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

std::string Percent(int part, int whole) {
  return whole > 0 ? FormatFixed(100.0 * part / whole, 1) + "%" : "-";
}

}  // namespace

BalanceReport BalanceReport::Build(const Heading& heading, const std::vector<PlayerRun>& runs) {
  BalanceReport report;
  report.heading_ = heading;
  std::map<int, BalanceLevel> levels;
  for (const PlayerRun& run : runs) {
    if (!run.failure.empty()) report.failed_.push_back(run);
    std::map<int, int> triesOnLevel;
    std::set<int> won;
    int coins = run.startCoins;
    long earned = 0;
    std::vector<long> earnedAfter;
    for (const game::TryReport& t : run.tries) {
      BalanceLevel& level = levels[t.displayLevel];
      if (level.scene.empty()) level.scene = t.sceneName;
      level.level = t.displayLevel;
      if (triesOnLevel[t.displayLevel]++ == 0) ++level.playersReached;
      ++level.tries;
      level.trySeconds.push_back(t.gameSeconds);
      level.coinsEarned.push_back(t.coins - coins);
      earned += t.coins - coins;
      earnedAfter.push_back(earned);
      coins = t.coins;
      if (t.won) {
        ++level.wins;
        if (won.insert(t.displayLevel).second) {
          ++level.playersWon;
          level.triesToFirstWin.push_back(triesOnLevel[t.displayLevel]);
        }
      } else {
        ++level.killers[t.killer];
      }
      ++report.triesPlayed_;
    }
    for (size_t i = 0; i < earnedAfter.size(); ++i) {
      if (report.coinsAfterTry_.size() <= i) report.coinsAfterTry_.emplace_back();
      report.coinsAfterTry_[i].push_back(earnedAfter[i]);
    }
    report.coinsEarned_ += earned;
    report.coinsPerPlayer_.push_back(earned);
  }
  for (auto& [number, level] : levels)
    report.levels_.push_back(std::move(level));
  return report;
}

std::string BalanceReport::Killers(const BalanceLevel& level) const {
  // Most lost tries first; ties by name.
  std::vector<std::pair<std::string, int>> kinds(level.killers.begin(), level.killers.end());
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string text;
  for (const auto& [kind, count] : kinds)
    text += (text.empty() ? "" : " ") + kind + " " + std::to_string(count);
  return text.empty() ? "-" : text;
}

void BalanceReport::PrintTable(std::ostream& out) const {
  out << "balance: " << heading_.players << " players x " << heading_.tries << " tries, seed "
      << heading_.seed << ", spend " << heading_.spend << "; " << triesPlayed_ << " tries played, "
      << failed_.size() << " players failed\n";
  out << "level  scene            reached   won  tries to win   win rate  try length  net coins  "
         "upgrades at win  killers\n";
  out << "                                          med   p90                 med (s)                        "
         "  "
         "\n";
  for (const BalanceLevel& l : levels_) {
    const bool anyWin = !l.triesToFirstWin.empty();
    out << Pad(std::to_string(l.level), 5) << "  " << Pad(l.scene, 15, false) << "  "
        << Pad(std::to_string(l.playersReached), 7) << "  " << Pad(std::to_string(l.playersWon), 4) << "  "
        << Pad(anyWin ? std::to_string(Percentile(l.triesToFirstWin, 0.5)) : "-", 5) << " "
        << Pad(anyWin ? std::to_string(Percentile(l.triesToFirstWin, 0.9)) : "-", 5) << "  "
        << Pad(Percent(l.wins, l.tries), 9) << "  " << Pad(FormatFixed(Percentile(l.trySeconds, 0.5), 1), 10)
        << "  " << Pad(FormatFixed(Mean(l.coinsEarned), 1), 9) << "  " << Pad(kNotYet, 15) << "  "
        << Killers(l) << "\n";
  }
  const long medianPerPlayer = Percentile(coinsPerPlayer_, 0.5);
  out << "coins: " << coinsEarned_ << " net in all, earned less spent (median " << medianPerPlayer
      << " a player); the price tables ask " << kNotYet << " (the content has no upgrade prices yet)\n";
  out << "gifts received: 0 (n.a.: the game has no gifts yet)\n";
  for (const PlayerRun& run : failed_)
    out << "failed: player with seed " << run.seed << ": " << run.failure << "\n";
}

void BalanceReport::PrintCsv(std::ostream& out) const {
  out << "level,scene,players_reached,players_won,tries,wins,win_rate,tries_to_first_win_median,"
         "tries_to_first_win_p90,try_seconds_median,net_coins_per_try_mean,upgrades_at_first_win,killers\n";
  for (const BalanceLevel& l : levels_) {
    const bool anyWin = !l.triesToFirstWin.empty();
    out << l.level << "," << l.scene << "," << l.playersReached << "," << l.playersWon << "," << l.tries
        << "," << l.wins << "," << FormatFixed(l.tries > 0 ? static_cast<double>(l.wins) / l.tries : 0, 4)
        << "," << (anyWin ? std::to_string(Percentile(l.triesToFirstWin, 0.5)) : "") << ","
        << (anyWin ? std::to_string(Percentile(l.triesToFirstWin, 0.9)) : "") << ","
        << FormatFixed(Percentile(l.trySeconds, 0.5), 2) << "," << FormatFixed(Mean(l.coinsEarned), 2) << ","
        << kNotYet << "," << (l.killers.empty() ? "" : Killers(l)) << "\n";
  }
}

std::vector<std::filesystem::path> BalanceReport::WriteFiles(const std::filesystem::path& dir,
                                                             std::ostream& err) const {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  std::vector<std::filesystem::path> written;
  auto fail = [&](const std::filesystem::path& path) {
    err << "vellix balance: cannot write " << path.string() << "\n";
    return std::vector<std::filesystem::path>{};
  };
  const std::filesystem::path csv = dir / "balance.csv";
  {
    std::ofstream file(csv, std::ios::binary | std::ios::trunc);
    PrintCsv(file);
    file.close();
    if (!file) return fail(csv);
  }
  written.push_back(csv);

  std::vector<std::string> names;
  std::vector<std::optional<double>> winRate, medianTries, p90Tries;
  std::vector<std::optional<SvgChart::Box>> lengths;
  double longest = 0, mostTries = 1;
  for (const BalanceLevel& l : levels_) {
    names.push_back(std::to_string(l.level));
    winRate.push_back(l.tries > 0 ? std::optional<double>(100.0 * l.wins / l.tries) : std::nullopt);
    if (l.triesToFirstWin.empty()) {
      medianTries.push_back(std::nullopt);
      p90Tries.push_back(std::nullopt);
    } else {
      medianTries.push_back(Percentile(l.triesToFirstWin, 0.5));
      p90Tries.push_back(Percentile(l.triesToFirstWin, 0.9));
      mostTries = std::max(mostTries, *p90Tries.back());
    }
    SvgChart::Box box{Percentile(l.trySeconds, 0.0), Percentile(l.trySeconds, 0.25),
                      Percentile(l.trySeconds, 0.5), Percentile(l.trySeconds, 0.75),
                      Percentile(l.trySeconds, 1.0)};
    longest = std::max(longest, box.high);
    lengths.push_back(box);
  }
  const std::string players = std::to_string(heading_.players) + " players, " +
                              std::to_string(heading_.tries) + " tries each, seed " +
                              std::to_string(heading_.seed) + ", spend " + heading_.spend;

  SvgChart win("Win rate per level", "level", "win rate (% of tries)");
  win.SetCategories(names);
  win.SetValueRange(0, 100);
  win.Note(players);
  win.Bars(winRate, "#4c78a8", "win rate");

  SvgChart tries("Tries to the first win per level", "level", "tries");
  tries.SetCategories(names);
  tries.SetValueRange(0, std::ceil(mostTries * 1.1));
  tries.Note(players + "; players who won the level");
  tries.Line(medianTries, "#4c78a8", "median");
  tries.Line(p90Tries, "#e45756", "90th percentile");

  SvgChart length("Try length per level", "level", "game seconds");
  length.SetCategories(names);
  length.SetValueRange(0, std::ceil(longest * 1.05));
  length.Note(players + "; box: quartiles and median, whiskers: shortest and longest");
  length.Boxes(lengths, "#54a24b", "try length");

  // Coins a player holds earned after each try (median and 90th percentile over the players), against the
  // prices the upgrades ask; the content has no price tables yet.
  std::vector<std::string> tryNames;
  std::vector<std::optional<double>> medianCoins, p90Coins;
  double most = 1;
  for (size_t i = 0; i < coinsAfterTry_.size(); ++i) {
    tryNames.push_back(std::to_string(i + 1));
    medianCoins.push_back(static_cast<double>(Percentile(coinsAfterTry_[i], 0.5)));
    p90Coins.push_back(static_cast<double>(Percentile(coinsAfterTry_[i], 0.9)));
    most = std::max(most, *p90Coins.back());
  }
  SvgChart coins("Coins earned against upgrade prices", "tries played", "coins earned so far");
  coins.SetCategories(tryNames);
  coins.SetValueRange(0, std::ceil(most * 1.1));
  coins.Note(players + "; no upgrade prices in this content yet");
  coins.Line(medianCoins, "#f58518", "median player");
  coins.Line(p90Coins, "#b279a2", "90th percentile");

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

}  // namespace app
