// PlayerPool: plays the players of a balance run, each in a process of its own, at most `jobs` at a time.
//
// Why processes and not threads: the engine keeps process-wide state that one world per thread would share
// unguarded (the log's sink list and console switches, the object and event-handle id counters), and a
// player whose world crashes must not take the run down. A child forked from the (single-threaded) pool
// shares nothing mutable with its siblings, writes its PlayerRun to a pipe and ends; the pool hands the
// runs back in player order, so what the run reports does not depend on `jobs`. A child's peak resident
// memory comes with its run.
//
//   PlayerPool pool(jobs);
//   std::vector<PlayerRun> runs = pool.Run(count, [&](int i) { return BalancePlayer::Play(...); },
//                                          [&](int done) { progress.Show(done); });
#pragma once

#include <functional>
#include <vector>

#include "app/balance/balance_player.h"

namespace app {

class PlayerPool {
 public:
  /// [Limit: >= 1]
  explicit PlayerPool(int jobs) : jobs_(jobs < 1 ? 1 : jobs) {}

  /// Plays players 0 .. count-1; `play(i)` runs in the child. A child that dies or writes nothing readable
  /// gives a run with its failure set (and `seedOf(i)` as its seed). `onDone(done)` runs in this process
  /// after each player ends.
  std::vector<PlayerRun> Run(int count, const std::function<PlayerRun(int)>& play,
                             const std::function<uint64_t(int)>& seedOf,
                             const std::function<void(int)>& onDone) const;

 private:
  int jobs_;
};

}  // namespace app
