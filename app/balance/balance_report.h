// BalanceReport: what a balance run found, level by level, from the players' tries: who reached a level,
// how many tries the first win took, the win rate, how long tries last, the coins a try earns and the enemy
// kinds that ended lost tries; and over the whole run, the coins earned against what the price tables ask.
// Built from the runs in player order, so the same runs give the same report byte for byte.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/balance/balance_player.h"

namespace app {

struct BalanceLevel {
  int level = 0;
  /// The scene the level played first.
  std::string scene;
  int playersReached = 0;
  int playersWon = 0;
  int tries = 0;
  int wins = 0;
  /// Per player who won the level: its tries on the level up to and including the first win.
  std::vector<int> triesToFirstWin;
  std::vector<double> trySeconds;
  /// Per try: the wallet's coins at its end less those at the end of the try before (net of what was spent).
  std::vector<int> coinsEarned;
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
  void PrintCsv(std::ostream& out) const;
  /// Writes balance.csv and the plots into `dir`; the paths written, or an empty list after one line on
  /// `err` naming the file that could not be written.
  std::vector<std::filesystem::path> WriteFiles(const std::filesystem::path& dir, std::ostream& err) const;

  const std::vector<BalanceLevel>& levels() const { return levels_; }
  const std::vector<PlayerRun>& failed() const { return failed_; }
  long coinsEarned() const { return coinsEarned_; }

 private:
  std::string Killers(const BalanceLevel& level) const;

  Heading heading_;
  std::vector<BalanceLevel> levels_;
  std::vector<PlayerRun> failed_;
  long coinsEarned_ = 0;
  std::vector<long> coinsPerPlayer_;
  /// Per try number: each player's coins earned up to and including that try.
  std::vector<std::vector<long>> coinsAfterTry_;
  int triesPlayed_ = 0;
};

}  // namespace app
