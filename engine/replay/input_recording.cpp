/*
 * Turns a recording into lines of space-separated words and back. Write emits the records in a
 * fixed order; Parse splits each line with Words, checks the order with a few flags and hands
 * frame lines to ReadFrame. The writing and reading halves share no table of fields, so a change
 * to one needs the same change in the other. Parse throws at the first problem, so a caller gets a
 * complete recording or none.
 */
#include "engine/replay/input_recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

namespace engine {
namespace {

// The first word of the file; Parse compares it before it looks at the format number.
constexpr const char* kMagic = "vellix-replay";
constexpr size_t kMaxLine = 1 << 20;

// Hexadecimal notation writes a binary floating-point value without rounding, so a finite number
// reads back with the same bits. Floats pass through here too, since widening them to double loses
// nothing.
std::string Hex(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// Words hold no spaces, so a line splits on them: other bytes are written as %XX.
std::string Escape(const std::string& text) {
  // "a b%" becomes "a%20b%25". Bytes from 127 up are escaped as well, which keeps the file plain
  // ASCII.
  std::string out;
  for (char raw : text) {
    // Without the cast, bytes above 127 could be negative where char is signed, and would then
    // print as more than two hex digits.
    const auto c = static_cast<unsigned char>(raw);
    if (c > ' ' && c < 127 && c != '%') {
      out += static_cast<char>(c);
    } else {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", c);
      out += code;
    }
  }
  // An empty word would vanish when the line is split and shift the words after it. The lone %
  // cannot be mistaken for text, because a real percent sign is written %25.
  return out.empty() ? "%" : out;  // a lone % is the empty text
}

// Only a banner click carries a second word, the ad unit, because a banner is found by its
// identifier while the other answers go to the one full-screen advert showing. ReadFrame must
// accept the same letters.
std::string AnswerWords(const AdAnswer& answer) {
  switch (answer.kind) {
    case AdAnswer::Kind::Watch:
      return "w";
    case AdAnswer::Kind::Close:
      return "c";
    case AdAnswer::Kind::Click:
      return "k";
    case AdAnswer::Kind::BannerClick:
      return "b " + Escape(answer.adUnitId);
  }
  return "w";
}

// Lower case marks pointer events and upper case key events, so u and U are different kinds. The
// letter also tells ReadFrame which fields follow.
char EventLetter(InputEvent::Kind kind) {
  switch (kind) {
    case InputEvent::Kind::Down:
      return 'd';
    case InputEvent::Kind::Move:
      return 'm';
    case InputEvent::Kind::Up:
      return 'u';
    case InputEvent::Kind::KeyDown:
      return 'K';
    case InputEvent::Kind::KeyUp:
      return 'U';
  }
  return 'd';
}

// The words of one line, read one after another; every problem names the line.
class Words {
 public:
  Words(const std::string& line, int number) : number_(number) {
    std::istringstream split(line);
    std::string word;
    while (split >> word)
      words_.push_back(word);
  }

  // Being noreturn, this lets the callers go straight on after a failed check without a return of
  // their own.
  [[noreturn]] void Fail(const std::string& what) const {
    throw ReplayFileError("line " + std::to_string(number_) + ": " + what);
  }
  bool done() const { return next_ >= words_.size(); }
  // The reference points into words_, which does not change after construction, so it stays valid
  // while further words are read, as ReadFrame relies on for its markers. The argument names the
  // missing item in the message.
  const std::string& Next(const char* what) {
    if (done()) Fail(std::string("ends before its ") + what);
    return words_[next_++];
  }
  template <class T>
  T Whole(const char* what, T min, T max) {
    const std::string& word = Next(what);
    T value{};
    auto [stop, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Checking stop refuses a number with something behind it, such as 12x, which from_chars alone
    // would read as 12.
    if (problem != std::errc() || stop != word.data() + word.size() || value < min || value > max)
      Fail(std::string("bad ") + what + " '" + word + "'");
    return value;
  }
  // The limit is checked before callers resize a vector to the count, so a short line cannot
  // demand a huge allocation.
  size_t Count(const char* what) { return Whole<size_t>(what, 0, InputRecording::kMaxPerFrame); }
  // Reads what Hex writes: -0x1.8p+1 has its sign and prefix taken off, 1.8p+1 is read as 3, and
  // the result is -3.
  double Real(const char* what) {
    const std::string& word = Next(what);
    bool negative = !word.empty() && word[0] == '-';
    size_t at = negative ? 1 : 0;
    double value = 0;
    if (word.compare(at, 2, "0x") != 0) Fail(std::string("bad ") + what + " '" + word + "'");
    // from_chars in hex format does not take the 0x prefix, so reading starts behind it.
    auto [stop, problem] =
        std::from_chars(word.data() + at + 2, word.data() + word.size(), value, std::chars_format::hex);
    if (problem != std::errc() || stop != word.data() + word.size() || !std::isfinite(value))
      Fail(std::string("bad ") + what + " '" + word + "'");
    return negative ? -value : value;
  }
  float Float(const char* what) {
    double value = Real(what);
    // Converting a double beyond the range of float is undefined, so larger values are refused
    // before the cast.
    if (std::fabs(value) > 3.0e38) Fail(std::string(what) + " out of range");
    return static_cast<float>(value);
  }
  // Undoes Escape: a%20b gives "a b" and a lone % gives the empty text.
  std::string Text(const char* what) {
    const std::string& word = Next(what);
    if (word == "%") return {};
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
      if (word[i] != '%') {
        out += word[i];
        continue;
      }
      unsigned value = 0;
      // Two characters must follow the percent sign: in %4 the index is 0 and the size 2, so it
      // fails, while %41 has size 3 and passes.
      if (i + 2 >= word.size()) Fail(std::string("bad escape in ") + what);
      auto [stop, problem] = std::from_chars(word.data() + i + 1, word.data() + i + 3, value, 16);
      // Both characters must be hex digits; with %4g the number ends after one digit and stop
      // falls short.
      if (problem != std::errc() || stop != word.data() + i + 3) Fail(std::string("bad escape in ") + what);
      out += static_cast<char>(value);
      // Skips the two digits; the loop's own step passes the percent sign.
      i += 2;
    }
    return out;
  }
  // Called after a record's last field, so that surplus words are an error instead of being
  // silently dropped.
  void End() {
    if (!done()) Fail("unexpected '" + words_[next_] + "'");
  }

 private:
  std::vector<std::string> words_;
  size_t next_ = 0;
  int number_;
};

// Reads the fields in the order Write puts them, after the leading f has been taken. Each list
// starts with its count, which is how the reader knows where the next one begins.
void ReadFrame(Words& w, FrameInputs& frame) {
  frame.screenWidth = w.Whole<int>("screen width", 1, 1 << 16);
  frame.screenHeight = w.Whole<int>("screen height", 1, 1 << 16);
  frame.timeScale = w.Float("time scale");
  if (frame.timeScale < 0) w.Fail("negative time scale");
  frame.clockReads.resize(w.Count("clock reading count"));
  for (double& read : frame.clockReads)
    read = w.Real("clock reading");
  frame.joysticks.resize(w.Count("joystick count"));
  for (auto& stick : frame.joysticks) {
    const std::string& marker = w.Next("joystick");
    // A dash leaves the optional empty, meaning no override, which differs from an override of
    // zero.
    if (marker == "-") continue;
    if (marker != "=") w.Fail("bad joystick '" + marker + "'");
    float x = w.Float("joystick x");
    float y = w.Float("joystick y");
    stick = Vec2(x, y);
  }
  frame.events.resize(w.Count("event count"));
  for (InputEvent& event : frame.events) {
    const std::string& kind = w.Next("event kind");
    if (kind == "K" || kind == "U") {
      event.kind = kind == "K" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      // The range check comes before the cast, so only values below Key::Count become a Key.
      event.key = static_cast<Key>(w.Whole<int>("key", 0, static_cast<int>(Key::Count) - 1));
      continue;
    }
    if (kind == "d") {
      event.kind = InputEvent::Kind::Down;
    } else if (kind == "m") {
      event.kind = InputEvent::Kind::Move;
    } else if (kind == "u") {
      event.kind = InputEvent::Kind::Up;
    } else {
      w.Fail("unknown event kind '" + kind + "'");
    }
    event.position.x = w.Float("pointer x");
    event.position.y = w.Float("pointer y");
    event.id = w.Whole<int>("pointer id", -1, 1 << 20);
  }
  frame.adAnswers.resize(w.Count("advert answer count"));
  for (AdAnswer& answer : frame.adAnswers) {
    const std::string& letter = w.Next("advert answer");
    if (letter == "w") {
      answer.kind = AdAnswer::Kind::Watch;
    } else if (letter == "c") {
      answer.kind = AdAnswer::Kind::Close;
    } else if (letter == "k") {
      answer.kind = AdAnswer::Kind::Click;
    } else if (letter == "b") {
      answer.kind = AdAnswer::Kind::BannerClick;
      answer.adUnitId = w.Text("banner ad unit");
    } else {
      w.Fail("unknown advert answer '" + letter + "'");
    }
  }
  w.End();
}

}  // namespace

// A frame of 800 by 600 at time scale 1, with one joystick that has no override and nothing else,
// is the line "f 800 600 0x1p+0 0 1 - 0 0". The zeros are the counts of clock readings, events and
// answers.
void InputRecording::Write(std::ostream& out) const {
  out << kMagic << " " << kFormat << "\n";
  out << "version " << Escape(version) << "\n";
  out << "seed " << seed << "\n";
  out << "content " << Escape(contentDigest) << "\n";
  out << "settings " << Escape(settings) << "\n";
  for (const auto& [key, value] : prefs) {
    // The type letter keeps int 1 and float 1 apart, so RestorePrefs can write the value back with
    // its original type.
    if (const int* i = std::get_if<int>(&value)) {
      out << "pref i " << Escape(key) << " " << *i << "\n";
    } else if (const float* f = std::get_if<float>(&value)) {
      out << "pref f " << Escape(key) << " " << Hex(*f) << "\n";
    } else {
      out << "pref s " << Escape(key) << " " << Escape(std::get<std::string>(value)) << "\n";
    }
  }
  out << "prelude " << preludeReads.size();
  for (double read : preludeReads)
    out << " " << Hex(read);
  out << "\n";
  for (const FrameInputs& f : frames) {
    out << "f " << f.screenWidth << " " << f.screenHeight << " " << Hex(f.timeScale) << " "
        << f.clockReads.size();
    for (double read : f.clockReads)
      out << " " << Hex(read);
    out << " " << f.joysticks.size();
    for (const auto& stick : f.joysticks) {
      if (stick) {
        out << " = " << Hex(stick->x) << " " << Hex(stick->y);
      } else {
        out << " -";
      }
    }
    out << " " << f.events.size();
    for (const InputEvent& e : f.events) {
      out << " " << EventLetter(e.kind);
      if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) {
        out << " " << static_cast<int>(e.key);
      } else {
        out << " " << Hex(e.position.x) << " " << Hex(e.position.y) << " " << e.id;
      }
    }
    out << " " << f.adAnswers.size();
    for (const AdAnswer& answer : f.adAnswers)
      out << " " << AnswerWords(answer);
    out << "\n";
  }
  for (const std::string& line : tryLines)
    out << "try " << Escape(line) << "\n";
  out << "digest " << Escape(worldDigest) << "\n";
  // The frame count lets Parse notice lost frame lines, and the record itself shows that the file
  // was not cut short.
  out << "end " << frames.size() << "\n";
}

// Expects the heading, version, seed, content and settings lines in that order, then any number of
// prefs, one prelude, the frames, the try lines, one digest and the end.
InputRecording InputRecording::Parse(std::istream& in) {
  InputRecording recording;
  std::string line;
  int number = 0;
  bool ended = false;
  auto nextLine = [&]() -> bool {
    if (!std::getline(in, line)) return false;
    // The count goes up before the length check, so the message names the long line itself.
    ++number;
    if (line.size() > kMaxLine) throw ReplayFileError("line " + std::to_string(number) + ": too long");
    return true;
  };
  // Reads one line and takes its leading name, leaving the caller at the value.
  auto header = [&](const char* name) -> Words {
    if (!nextLine()) throw ReplayFileError(std::string("the file ends before its ") + name + " line");
    Words w(line, number);
    if (w.Next(name) != name) w.Fail(std::string("expected the ") + name + " line");
    return w;
  };
  {
    if (!nextLine()) throw ReplayFileError("the file is empty");
    Words w(line, number);
    if (w.done() || w.Next("heading") != kMagic)
      w.Fail("not a replay file (it should start with 'vellix-replay')");
    if (w.Whole<int>("format", 0, 1 << 20) != kFormat) w.Fail("a replay format this build does not read");
    w.End();
  }
  {
    Words w = header("version");
    recording.version = w.Text("version");
    w.End();
  }
  {
    Words w = header("seed");
    recording.seed = w.Whole<uint64_t>("seed", 0, UINT64_MAX);
    w.End();
  }
  {
    Words w = header("content");
    recording.contentDigest = w.Text("content digest");
    w.End();
  }
  {
    Words w = header("settings");
    recording.settings = w.Text("settings");
    w.End();
  }
  // These two flags and the emptiness of tryLines hold the position in the file. A record in the
  // wrong place matches no branch below and ends in the "unexpected" error.
  bool digestRead = false;
  bool preludeRead = false;
  while (nextLine()) {
    Words w(line, number);
    if (w.done()) w.Fail("empty line");
    const std::string kind = w.Next("record");
    if (kind == "pref" && !preludeRead) {
      const std::string type = w.Next("value type");
      std::string key = w.Text("key");
      if (type == "i") {
        recording.prefs.emplace_back(key, w.Whole<int>("value", INT32_MIN, INT32_MAX));
      } else if (type == "f") {
        recording.prefs.emplace_back(key, w.Float("value"));
      } else if (type == "s") {
        recording.prefs.emplace_back(key, w.Text("value"));
      } else {
        w.Fail("unknown value type '" + type + "'");
      }
    } else if (kind == "prelude" && !preludeRead) {
      recording.preludeReads.resize(w.Count("reading count"));
      for (double& read : recording.preludeReads)
        read = w.Real("clock reading");
      preludeRead = true;
    } else if (kind == "f" && preludeRead && recording.tryLines.empty() && !digestRead) {
      // Once a try line has been read no more frames are accepted, which keeps the frames in one
      // block.
      ReadFrame(w, recording.frames.emplace_back());
    } else if (kind == "try" && preludeRead && !digestRead) {
      recording.tryLines.push_back(w.Text("try line"));
    } else if (kind == "digest" && preludeRead && !digestRead) {
      recording.worldDigest = w.Text("digest");
      // The digest needs the prelude and the end needs the digest, so a file that reaches its end
      // has both.
      digestRead = true;
    } else if (kind == "end" && digestRead) {
      if (w.Whole<size_t>("frame count", 0, SIZE_MAX) != recording.frames.size())
        w.Fail("the frame count does not match the frames in the file");
      ended = true;
      w.End();
      break;
    } else {
      w.Fail("unexpected '" + kind + "' here");
    }
    w.End();
  }
  if (!ended)
    throw ReplayFileError("the file ends early, after line " + std::to_string(number) + " (truncated?)");
  // Even an empty extra line is refused here; the newline that closes the end line does not count
  // as one.
  if (nextLine()) throw ReplayFileError("line " + std::to_string(number) + ": text after the end");
  return recording;
}

}  // namespace engine
