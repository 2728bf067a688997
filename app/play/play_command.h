// PlayCommand: `vellix play`, the game in a window. It opens the preference store and the log file in the
// data directory, makes a world on the OS clock, opens the window (render::PlaySession), loads the scene
// PlaySetup names and plays until the window closes or the frame count is reached, with the built-in
// player steering under --autoplay. --record writes every frame's inputs to a file; --replay plays a file
// back frame for frame in a temporary data directory (see ReplaySource). Progress is saved on the way out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "app/command_line.h"
#include "render/play_session.h"

namespace app {

class PlayCommand {
 public:
  struct Options {
    PlayArguments play;
    uint64_t seed = 1;
    std::filesystem::path dataDir;
    /// Empty: the built-in content.
    std::filesystem::path contentDir;
  };

  struct Outcome {
    /// The process exit code: 0 after a normal end, 1 for an unknown scene, no display, no window or a failed
    /// screenshot, 2 for bad content.
    int exitCode = 0;
    render::PlayResult result;
    /// Of a replay or recording: 0, or the status its end gave (ReplaySource::kDiverged, say).
    int replayStatus = 0;
  };

  static Outcome Run(const Options& options, std::ostream& err);
  /// With --replay, the replay's try lines and digest go to `out`.
  static Outcome Run(const Options& options, std::ostream& out, std::ostream& err);
  /// One closing line: frames played, the last frame's 3D draw calls and instances, the most draw calls of
  /// any frame, the mean frame time.
  static void PrintSummary(const Outcome& outcome, std::ostream& out);
};

}  // namespace app
