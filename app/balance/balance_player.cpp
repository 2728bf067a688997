#include "app/balance/balance_player.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <sstream>

#include "app/command_session.h"
#include "app/game_setup.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/time/virtual_clock.h"
#include "game/autoplay/built_in_player.h"
#include "game/economy/player_wallet.h"

namespace app {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;

std::string HexSeconds(double seconds) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", seconds);
  return text;
}

// Names in the text form hold no spaces (scene names and enemy kinds never do); a space would split them.
std::string Word(std::string text) {
  for (char& c : text)
    if (c == ' ' || c == '\n') c = '_';
  return text.empty() ? "-" : text;
}

// from_chars reads hexadecimal floats without their "0x".
bool ReadHexSeconds(const std::string& text, double& seconds) {
  if (text.rfind("0x", 0) != 0) return false;
  const char* end = text.data() + text.size();
  auto [stop, problem] = std::from_chars(text.data() + 2, end, seconds, std::chars_format::hex);
  return problem == std::errc() && stop == end;
}

}  // namespace

std::string PlayerRun::Serialize() const {
  std::ostringstream out;
  out << "player " << seed << " " << startCoins << " " << frames << " " << peakKilobytes << "\n";
  for (const game::TryReport& t : tries) {
    out << "try " << t.tryNumber << " " << t.displayLevel << " " << Word(t.sceneName) << " "
        << (t.won ? 1 : 0) << " " << t.eaten << " " << t.quota << " " << t.coins << " " << t.healthLeft << " "
        << HexSeconds(t.gameSeconds) << " " << Word(t.killer) << "\n";
  }
  if (!failure.empty()) out << "failure " << failure << "\n";
  out << "end\n";
  return out.str();
}

bool PlayerRun::Parse(const std::string& text, PlayerRun& run) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) return false;
  std::istringstream head(line);
  std::string word;
  if (!(head >> word >> run.seed >> run.startCoins >> run.frames >> run.peakKilobytes) || word != "player")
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
    if (!(record >> word >> t.tryNumber >> t.displayLevel >> t.sceneName >> won >> t.eaten >> t.quota >>
          t.coins >> t.healthLeft >> seconds >> t.killer) ||
        word != "try")
      return false;
    if (!ReadHexSeconds(seconds, t.gameSeconds)) return false;
    t.won = won != 0;
    run.tries.push_back(t);
  }
  return false;
}

PlayerRun BalancePlayer::Play(const Options& options, std::shared_ptr<const game::GameContent> content) {
  PlayerRun run;
  run.seed = options.seed;
  try {
    std::unique_ptr<CommandSession> session = CommandSession::Open({"Balance", options.seed, options.dataDir},
                                                                   std::make_unique<engine::VirtualClock>());
    engine::VirtualClock& time = *session->virtualClock();
    {
      engine::World world(session->TakeWorldOptions());
      // The players share the cores already: each world moves its crowd on its own thread.
      world.System<engine::NavMesh>().SetWorkerThreads(1);
      GameSetup::Prepare(world, content, options.dataDir);
      world.LoadSceneNow(GameSetup::LaunchScene());
      game::BuiltInPlayer::Settings playing;
      playing.spend = options.spend;
      game::BuiltInPlayer player(playing);
      double tryStart = 0;
      bool startCoinsRead = false;
      player.onTryEnded = [&](const game::TryReport& report) {
        run.tries.push_back(report);
        tryStart = time.Now();
      };
      while (static_cast<int>(run.tries.size()) < options.tries) {
        if (time.Now() - tryStart >= options.maxTrySeconds) {
          run.failure = "try " + std::to_string(run.tries.size() + 1) + " did not end within " +
                        std::to_string(static_cast<int>(options.maxTrySeconds)) + " game seconds in scene " +
                        world.activeScene().name();
          break;
        }
        if (!startCoinsRead) {
          if (auto* wallet = world.FindObjectOfType<game::Templates::PlayerWallet>()) {
            run.startCoins = wallet->GetCurrencyCurrentValue("Coin");
            startCoinsRead = true;
          }
        }
        player.Tick(world);
        time.Advance(kFrameTime);
        world.RunFrame();
        ++run.frames;
      }
    }
    session->Save();
  } catch (const std::exception& error) {
    run.failure = std::string("the world failed: ") + error.what();
  }
  return run;
}

}  // namespace app
