// What the framework demo's levels report back to whoever runs them (the app prints it, tests check it).
#pragma once

#include <string>
#include <vector>

namespace game {

struct FrameworkDemoReport {
  struct WonLevel {
    std::string sceneName;
    /// The level number shown to the player.
    int displayNumber = 0;
    /// Eaten targets counted by the hub when the try was won.
    int eaten = 0;
    /// Game seconds from the start press to the win.
    double tryTime = 0;
  };

  std::vector<WonLevel> wins;
  /// Won levels that have asked for the next level (so the next launch starts after them).
  int levelsCompleted = 0;
  /// The level picked after the last completed one: what the next launch opens.
  std::string nextSceneName;
  int nextDisplayNumber = 0;
};

}  // namespace game
