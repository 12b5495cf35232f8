#pragma once
// A forked child process that does some work and reports numbers back
// through a pipe, so that a test can kill it with SIGKILL at a moment of its
// choosing and then look at what the work left behind.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>

namespace eng::test_support {

class ReportingChild {
 public:
  using Report = std::function<void(int)>;

  // Runs work(report) in a child process that exits when the work is done.
  explicit ReportingChild(const std::function<void(const Report&)>& work) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      work([fd = fds[1]](int message) {
        if (write(fd, &message, sizeof message) != sizeof message) _exit(3);
      });
      _exit(0);
    }
    close(fds[1]);
    reports_ = fds[0];
  }
  ~ReportingChild() {
    kill_now();
    if (reports_ >= 0) close(reports_);
  }
  ReportingChild(const ReportingChild&) = delete;
  ReportingChild& operator=(const ReportingChild&) = delete;

  bool started() const { return pid_ > 0; }

  // False once the child has ended.
  bool running() {
    if (pid_ <= 0) return false;
    if (waitpid(pid_, nullptr, WNOHANG) == 0) return true;
    pid_ = -1;
    return false;
  }

  // The next report; nullopt once the child is gone and all was read.
  std::optional<int> next_report() {
    int message;
    size_t got = 0;
    while (got < sizeof message) {
      ssize_t n = read(reports_, reinterpret_cast<char*>(&message) + got, sizeof message - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return std::nullopt;
      got += static_cast<size_t>(n);
    }
    return message;
  }

  // Reads reports until one reaches `at_least`, kills the child there and
  // then, and returns the last number it reported before it died; nullopt
  // when it ended before reaching it.
  std::optional<int> kill_once_past(int at_least) {
    int last = -1;
    while (last < at_least) {
      const std::optional<int> report = next_report();
      if (!report) return std::nullopt;
      last = *report;
    }
    kill_now();
    while (const std::optional<int> report = next_report()) last = *report;
    return last;
  }

  void kill_now() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int reports_ = -1;
};

}  // namespace eng::test_support
