// InputRecording: everything from outside that a world took in, frame by frame, so that the same world
// played again from the same start takes it in again and ends in the same state: the clock's readings, the
// screen size, the raw pointer and key events, the joystick overrides of a built-in player, the time scale
// a front end set (a pause menu) and the answers to full-screen adverts. With it: the game's version, the
// seed, a digest of the content, the saved values the game started from, and what the recording saw at its
// end (the try lines and a digest of the world's state).
//
// The file is text, one record a line, numbers exact (floating point in hexadecimal). Files are outside
// input: Parse reads them defensively and throws ReplayFileError naming the line and what is wrong.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/prefs/prefs_store.h"
#include "engine/services/ad_mediation.h"

namespace engine {

class ReplayFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An answer to an advert given between frames.
using AdAnswer = AdMediation::OutsideAnswer;

struct FrameInputs {
  /// Clock readings from this frame's start to the next one's.
  std::vector<double> clockReads;
  int screenWidth = 0;
  int screenHeight = 0;
  float timeScale = 1;
  std::vector<InputEvent> events;
  /// Per joystick in the world, in its order: the override set before the frame, if any.
  std::vector<std::optional<Vec2>> joysticks;
  std::vector<AdAnswer> adAnswers;
};

struct InputRecording {
  static constexpr int kFormat = 1;
  /// [Limit: each] so that a hostile file cannot ask for unbounded memory per line.
  static constexpr size_t kMaxPerFrame = 4096;

  std::string version;
  uint64_t seed = 0;
  std::string contentDigest;
  /// The command's switches that change the game, as the command writes them ("ads=off").
  std::string settings;
  std::vector<std::pair<std::string, PrefsStore::Value>> prefs;
  /// Clock readings before the first frame (the world's making, the first scene's loading).
  std::vector<double> preludeReads;
  std::vector<FrameInputs> frames;
  /// What the recording saw: one line per try that ended, and the world's digest after the last frame.
  std::vector<std::string> tryLines;
  std::string worldDigest;

  void Write(std::ostream& out) const;
  /// Throws ReplayFileError("line N: ...") for anything Write would not have written.
  static InputRecording Parse(std::istream& in);
};

}  // namespace engine
