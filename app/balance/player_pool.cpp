/*
 * Forks one child process per player, gathers what each child writes to its pipe and returns the
 * results indexed by player. One loop alternates between two steps: it starts children until jobs_
 * of them are running, then polls their pipes and reads what has arrived. End of file on a pipe
 * marks the end of its child, which is then reaped with wait4 and its text parsed. A player that
 * could not be started gets a failure text in place of results and counts as done.
 */
#include "app/balance/player_pool.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

namespace app {
namespace {

struct Child {
  int player;
  pid_t pid;
  int fd;
  std::string text;
};

void WriteAll(int fd, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<size_t>(n);
  }
}

// Runs in the child: play, write, end without running the parent's exit handlers or flushing its buffers.
[[noreturn]] void PlayInChild(int fd, int player, const std::function<PlayerRun(int)>& play) {
  std::string text;
  try {
    text = play(player).Serialize();
  } catch (...) {
    // The exception must stop here, or it would unwind into the child's copy of the pool's loop.
    // The child then ends with status 0 and nothing written.
    text.clear();
  }
  WriteAll(fd, text);
  ::close(fd);
  ::_exit(0);
}

std::string Death(int status) {
  if (WIFSIGNALED(status)) {
    return "the player's process died of signal " + std::to_string(WTERMSIG(status)) + " (" +
           strsignal(WTERMSIG(status)) + ")";
  }
  return "the player's process ended with status " + std::to_string(WEXITSTATUS(status)) +
         " without its results";
}

void Unstarted(std::vector<PlayerRun>& runs, int player, uint64_t seed) {
  PlayerRun& run = runs[static_cast<size_t>(player)];
  run.seed = seed;
  run.failure = std::string("no process could be started for the player: ") + std::strerror(errno);
}

}  // namespace

std::vector<PlayerRun> PlayerPool::Run(int count, const std::function<PlayerRun(int)>& play,
                                       const std::function<uint64_t(int)>& seedOf,
                                       const std::function<void(int)>& onDone) const {
  std::vector<PlayerRun> runs(static_cast<size_t>(count));
  std::map<int, Child> running;  // by read descriptor
  int next = 0;
  int done = 0;
  // A child that ends before the pool reads it must not end the pool with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  while (done < count) {
    while (next < count && static_cast<int>(running.size()) < jobs_) {
      int fds[2];
      if (::pipe(fds) != 0) {
        Unstarted(runs, next, seedOf(next));
        ++next;
        onDone(++done);
        continue;
      }
      // The fork copies unwritten buffers into the child, where a later flush would print the same
      // text a second time.
      std::cout.flush();
      std::cerr.flush();
      std::fflush(nullptr);
      // The parent closes its write end straight after the fork: while a copy stayed open, here or
      // in a child forked later, read would not report end of file.
      pid_t pid = ::fork();
      if (pid == 0) {
        ::close(fds[0]);
        PlayInChild(fds[1], next, play);
      }
      ::close(fds[1]);
      if (pid < 0) {
        ::close(fds[0]);
        Unstarted(runs, next, seedOf(next));
        ++next;
        onDone(++done);
        continue;
      }
      running[fds[0]] = Child{next, pid, fds[0], {}};
      ++next;
    }
    // Reached when none of the remaining players could be started; poll on no descriptors and
    // without a timeout would wait forever.
    if (running.empty()) continue;
    std::vector<pollfd> polls;
    for (const auto& [fd, child] : running)
      polls.push_back({fd, POLLIN, 0});
    if (::poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
    for (const pollfd& p : polls) {
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Child& child = running[p.fd];
      char buffer[65536];
      ssize_t n = ::read(p.fd, buffer, sizeof buffer);
      if (n > 0) {
        child.text.append(buffer, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      ::close(p.fd);
      int status = 0;
      rusage usage{};
      ::wait4(child.pid, &status, 0, &usage);
      PlayerRun& run = runs[static_cast<size_t>(child.player)];
      if (!PlayerRun::Parse(child.text, run)) {
        run = PlayerRun{};
        run.seed = seedOf(child.player);
        run.failure = Death(status);
      }
      run.peakKilobytes = usage.ru_maxrss;
      run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      // The next pipe may get the same descriptor number, so the entry has to go before the loop
      // starts another child.
      running.erase(p.fd);
      onDone(++done);
    }
  }
  return runs;
}

}  // namespace app
