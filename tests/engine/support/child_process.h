// Runs a piece of a test in a forked child process, for what only a real process shows: a lock between
// processes, a kill, a file-size limit, lost privileges. The child reports back in text.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

namespace engine::testing {

/// Runs `body` in a child and returns its report: empty when all went well, else what went wrong. A child
/// that dies instead reports "killed by signal N (name)" or "exited with status N".
inline std::string InChildProcess(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "cannot make a pipe";
  pid_t child = fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    close(fds[0]);
    std::string report = body();
    size_t sent = 0;
    while (sent < report.size()) {
      ssize_t n = write(fds[1], report.data() + sent, report.size() - sent);
      if (n <= 0) _exit(3);
      sent += static_cast<size_t>(n);
    }
    // _exit: no test-framework or sanitizer teardown runs twice.
    _exit(0);
  }
  close(fds[1]);
  std::string report;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
    report.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) {
    return report + "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
           strsignal(WTERMSIG(status)) + ")";
  }
  if (WEXITSTATUS(status) != 0) return report + "exited with status " + std::to_string(WEXITSTATUS(status));
  return report;
}

}  // namespace engine::testing
