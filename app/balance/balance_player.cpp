/*
 * Plays one simulated player and carries its result as text. Play runs SimCommand with its output
 * captured in strings, collects the tries through a callback as they end, and reads the frames,
 * the items and any failure out of the captured text afterwards. Serialize and Parse are a pair: a
 * player line, one line per try, an optional failure line and a closing "end", with fields told
 * apart by spaces. A field added to one must be added to the other at the same place.
 */
#include "app/balance/balance_player.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <sstream>

#include "app/balance/sim_output.h"
#include "app/sim/sim_command.h"

namespace app {
namespace {

// The %a form writes a double's binary value without decimal rounding, so a try's length is not
// changed by the trip through text.
std::string HexSeconds(double seconds) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", seconds);
  return text;
}

// Names in the text form hold no spaces (scene names and enemy kinds never do); a space would split them.
std::string Word(std::string text) {
  for (char& c : text)
    if (c == ' ' || c == '\n') c = '_';
  // An empty field would vanish between two spaces and shift each later field of the record by
  // one, so a dash holds its place.
  return text.empty() ? "-" : text;
}

// from_chars reads hexadecimal floats without their "0x".
bool ReadHexSeconds(const std::string& text, double& seconds) {
  if (text.rfind("0x", 0) != 0) return false;
  const char* end = text.data() + text.size();
  auto [stop, problem] = std::from_chars(text.data() + 2, end, seconds, std::chars_format::hex);
  // The number must use up the whole word; trailing characters make the record unreadable rather
  // than being dropped.
  return problem == std::errc() && stop == end;
}

}  // namespace

std::string PlayerRun::Serialize() const {
  std::ostringstream out;
  out << "player " << seed << " " << frames << " " << peakKilobytes << " " << giftsReceived << " "
      << itemsOwned << "\n";
  for (const game::TryReport& t : tries) {
    out << "try " << t.tryNumber << " " << t.displayLevel << " " << Word(t.sceneName) << " "
        << (t.won ? 1 : 0) << " " << t.eaten << " " << t.quota << " " << t.coins << " " << t.earned << " "
        << t.healthLeft << " " << HexSeconds(t.gameSeconds) << " " << Word(t.killer);
    for (int level : t.upgrades)
      out << " " << level;
    out << "\n";
  }
  // The failure comes after the tries, so a player that stopped early still hands over the tries
  // it finished.
  if (!failure.empty()) out << "failure " << failure << "\n";
  out << "end\n";
  return out.str();
}

// Fields are filled in as they are read and tries are appended, so pass a fresh PlayerRun and do
// not use it after a false return.
bool PlayerRun::Parse(const std::string& text, PlayerRun& run) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) return false;
  std::istringstream head(line);
  std::string word;
  if (!(head >> word >> run.seed >> run.frames >> run.peakKilobytes >> run.giftsReceived >> run.itemsOwned) ||
      word != "player")
    return false;
  while (std::getline(in, line)) {
    if (line == "end") return true;
    if (line.rfind("failure ", 0) == 0) {
      run.failure = line.substr(8);
      continue;
    }
    std::istringstream record(line);
    game::TryReport t;
    int won = 0;
    std::string seconds;
    // All four upgrade levels must be present, as Serialize writes one number for each entry of
    // the array.
    if (!(record >> word >> t.tryNumber >> t.displayLevel >> t.sceneName >> won >> t.eaten >> t.quota >>
          t.coins >> t.earned >> t.healthLeft >> seconds >> t.killer >> t.upgrades[0] >> t.upgrades[1] >>
          t.upgrades[2] >> t.upgrades[3]) ||
        word != "try")
      return false;
    if (!ReadHexSeconds(seconds, t.gameSeconds)) return false;
    t.won = won != 0;
    run.tries.push_back(t);
  }
  // Text that runs out before "end" was cut short, so it is refused even when each line so far was
  // readable.
  return false;
}

PlayerRun BalancePlayer::Play(const Options& options, std::shared_ptr<const game::GameContent> content) {
  PlayerRun run;
  run.seed = options.seed;
  SimCommand::Options sim;
  sim.seed = options.seed;
  sim.dataDir = options.dataDir;
  sim.content = std::move(content);
  sim.tries = options.tries;
  sim.spend = options.spend;
  sim.maxTrySeconds = options.maxTrySeconds;
  // Each try is bounded; the run as a whole is not.
  sim.maxGameSeconds = 1e12;
  sim.threads = 1;
  // Tries are stored the moment they end, so those finished before an exception are still in the
  // run that is returned.
  sim.onTryEnded = [&run](const game::TryReport& report) { run.tries.push_back(report); };
  std::ostringstream out, err;
  int status = 0;
  try {
    status = SimCommand::Run(sim, out, err);
  } catch (const std::exception& error) {
    // This return comes before the output is read, so the frame count and the items stay 0 for
    // such a player.
    run.failure = std::string("the world failed: ") + error.what();
    return run;
  }
  run.frames = SimOutput::FramesIn(err.str());
  if (status != 0) run.failure = SimOutput::FailureIn(err.str());
  if (std::optional<SimOutput::Items> items = SimOutput::ItemsIn(out.str())) {
    run.giftsReceived = items->giftsReceived;
    // Only a run with no failure so far gets this message; an earlier reason is the more useful
    // one and is kept.
    run.itemsOwned = items->owned;
  } else if (run.failure.empty()) {
    run.failure = "the items line after the summary does not read as \"items: gifts received N, owned M\"";
  }
  return run;
}

}  // namespace app
