/*
 * Gives window tests an X display, set up once per process. Ensure sets the rendering and audio
 * variables, then accepts a non-empty DISPLAY or has XvfbProcess try display numbers until a
 * server's socket appears. The outcome, the failure text and the server's owner sit in one static
 * State, whose destruction at program exit stops the server.
 */
#include "render/support/virtual_display.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace render::testing {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";

// The Xvfb this process started; stopped (by its own pid) when the test program ends.
class XvfbProcess {
 public:
  ~XvfbProcess() {
    // Only a successful launch sets pid_; with the initial -1, kill would signal every process
    // this one may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  bool Start(std::string& failure) {
    if (!std::filesystem::exists(kXvfb)) {
      failure = std::string("no X server: DISPLAY is not set and ") + kXvfb + " is missing (install xvfb)";
      return false;
    }
    // Parallel test processes race for numbers: a taken one makes Xvfb exit at once, so try the next.
    for (int number = 90 + static_cast<int>(getpid() % 50); number < 400; number += 7) {
      // For example, pid 1234 gives 90 + 34 = 124, then 131, 138 and so on below 400.
      const std::string name = ":" + std::to_string(number);
      if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
      if (Launch(name, number)) {
        setenv("DISPLAY", name.c_str(), 1);
        return true;
      }
    }
    failure = "no X server: DISPLAY is not set and Xvfb did not start on any free display number";
    return false;
  }

 private:
  bool Launch(const std::string& name, int number) {
    std::vector<std::string> args = {kXvfb,          name,        "-screen", "0",
                                     "1280x1024x24", "-nolisten", "tcp",     "-noreset"};
    // These pointers borrow the strings in args, so args must stay unchanged until posix_spawn
    // returns.
    std::vector<char*> argv;
    for (std::string& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, kXvfb, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      // With WNOHANG the call returns 0 while the child runs, so polling goes on; a match also
      // reaps it, leaving nothing to kill.
      if (waitpid(pid, &status, WNOHANG) == pid) return false;  // exited: the number was taken
      if (std::filesystem::exists(socket)) {
        pid_ = pid;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // No socket within ten seconds: the child is stopped and reaped before the next number is
    // tried.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return false;
  }

  pid_t pid_ = -1;
};

struct State {
  bool tried = false;
  bool ok = false;
  std::string failure;
  XvfbProcess xvfb;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

bool VirtualDisplay::Ensure() {
  State& state = Shared();
  // A failed first attempt is remembered too, so later tests skip at once instead of searching
  // again.
  if (state.tried) return state.ok;
  state.tried = true;
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  // No sound card on test machines: SDL's dummy driver keeps the audio path quiet and deterministic.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const char* display = std::getenv("DISPLAY");
  // An empty DISPLAY counts as unset; only then does Start run, filling failure if it gives up.
  state.ok = (display && *display) || state.xvfb.Start(state.failure);
  return state.ok;
}

const std::string& VirtualDisplay::failure() {
  return Shared().failure;
}

}  // namespace render::testing
