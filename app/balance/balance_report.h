// BalanceReport: what a balance run found, level by level, from the players' tries: who reached a level,
// how many tries the first win took, the win rate, how long tries last, the coins a try earns, the upgrades
// the players held when they first won it and the enemy kinds that ended lost tries; and over the whole
// run, the coins earned against what the price tables ask, and the gifts received. Built from the runs in
// player order, so the same runs give the same report byte for byte.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/balance/balance_player.h"
#include "app/balance/price_tables.h"

namespace app {

class SvgChart;

/// One level number of the road, or the bonus level played under it: a bonus level leaves the shown number
/// as it was, so the level after it plays under the same number, and the two are told apart.
struct BalanceLevel {
  int level = 0;
  bool bonus = false;
  /// Tries by scene: past the fixed start of the queue, players meet different scenes under one number.
  std::map<std::string, int> scenes;
  int playersReached = 0;
  int playersWon = 0;
  int tries = 0;
  int wins = 0;
  /// Per player who won the level: its tries on the level up to and including the first win.
  std::vector<int> triesToFirstWin;
  std::vector<double> trySeconds;
  /// Per try: the coins it earned (the multiplier's extra included).
  std::vector<int> coinsEarned;
  /// Per player who won the level: the upgrade levels of its first win, by UpgradeType number.
  std::vector<std::array<int, 4>> upgradesAtFirstWin;
  /// Lost tries by the enemy kind that dealt the last damage.
  std::map<std::string, int> killers;
};

class BalanceReport {
 public:
  struct Heading {
    int players = 0;
    int tries = 0;
    uint64_t seed = 0;
    std::string spend;
    PriceTables prices;
  };

  static BalanceReport Build(const Heading& heading, const std::vector<PlayerRun>& runs);

  /// Nearest-rank percentile (0 < share <= 1) of the values; 0 for none.
  template <class T>
  static T Percentile(std::vector<T> values, double share) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
  }

  /// The readable table.
  void PrintTable(std::ostream& out) const;
  /// One row per level.
  void PrintCsv(std::ostream& out) const;
  /// The figures of the whole run, one "name,value" row each.
  void PrintRunCsv(std::ostream& out) const;
  /// Writes balance.csv, balance_run.csv and the plots into `dir`; the paths written, or an empty list
  /// after one line on `err` naming the file that could not be written.
  std::vector<std::filesystem::path> WriteFiles(const std::filesystem::path& dir, std::ostream& err) const;

  const std::vector<BalanceLevel>& levels() const { return levels_; }
  const std::vector<PlayerRun>& failed() const { return failed_; }
  int64_t coinsEarned() const { return coinsEarned_; }
  int64_t giftsReceived() const { return giftsReceived_; }
  /// The first try after which the median player had earned `coins`; 0 when it never had.
  int TriesUntilMedianEarned(int64_t coins) const;

 private:
  static std::string Label(const BalanceLevel& level);
  /// The scene most tries played, and "+N" other scenes.
  static std::string MainScene(const BalanceLevel& level);
  static std::string Counts(const std::map<std::string, int>& counts);
  std::string Killers(const BalanceLevel& level) const { return Counts(level.killers); }
  std::string UpgradesAtWin(const BalanceLevel& level, const char* separator) const;
  SvgChart CoinsChart(const std::string& players) const;

  Heading heading_;
  std::vector<BalanceLevel> levels_;
  std::vector<PlayerRun> failed_;
  int64_t coinsEarned_ = 0;
  std::vector<int64_t> coinsPerPlayer_;
  /// Per player who played a try: the wallet after its last.
  std::vector<int> coinsHeldAtEnd_;
  /// Per try number: each player's coins earned up to and including that try.
  std::vector<std::vector<int64_t>> coinsAfterTry_;
  int64_t giftsReceived_ = 0;
  std::vector<int> giftsPerPlayer_;
  std::vector<int> itemsOwnedPerPlayer_;
  int triesPlayed_ = 0;
};

}  // namespace app
