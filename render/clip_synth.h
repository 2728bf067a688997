// ClipSynth: the window's stand-in sound bank. The game plays its sounds by name (content clips carry
// no samples); this makes a short clip for each from sine, triangle and noise envelopes: a rising
// arpeggio for a victory, falling tones for a loss, a click for a button, a wet low sweep for a tentacle
// grab, a thump for a hit, a long fall for a death, and a short beep for any other name.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace render {

enum class SoundKind : uint8_t { Victory, Lose, Button, Grab, Hit, Death, Beep };

class ClipSynth {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kKindCount = 7;

  /// The kind a clip name asks for, by the words in it ("LevelVictory", "tentacle_grab", ...).
  static SoundKind KindFor(std::string_view clipName);
  /// A mono clip of that kind, named after it.
  static std::shared_ptr<const engine::AudioClip> Make(SoundKind kind);
};

}  // namespace render
