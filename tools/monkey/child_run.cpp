/*
 * Forks a child that runs the play while the parent polls for its exit and watches the frame
 * counter for progress. The counter lives in a mapping both processes share; the log and the dump
 * travel through files that the parent reads once the child is gone. The result is settled in
 * order: a hang, a signal, a sanitizer report or unexpected exit code, a refusal, and last a dump
 * lacking a key.
 */
#include "tools/monkey/child_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "app/play_error.h"
#include "engine/content_json.h"
#include "engine/content_value.h"
#include "engine/files.h"

namespace monkey {

namespace {

// Differs from 0 and from the 2 of a failed dump write, so the parent can tell a refusal from a
// crash.
constexpr int kStoppedExit = 3;

// Shared between the child, which counts its frames, and the watcher.
struct Beat {
  std::atomic<long> frames{0};
};

// The keys every dump has (README.md, "State dump").
constexpr const char* kDumpKeys[] = {"level", "frames", "turns",   "ui_group", "queue", "hero",
                                     "cur_item", "followers", "enemies", "player", "objects", "floor"};

std::string dump_fault(const std::string& dump) {
  try {
    const eng::ContentValue v = eng::parse_content(dump, "dump");
    if (v.kind != eng::ContentValue::Kind::Object) return "the dump is no JSON object";
    // Checks presence only; a key holding a value of the wrong type passes.
    for (const char* key : kDumpKeys)
      if (!v.find(key)) return std::string("the dump has no '") + key + "'";
    return "";
  } catch (const eng::ContentError& e) {
    return std::string("the dump is no JSON: ") + e.what();
  }
}

// A sanitizer that was told to carry on after a report still wrote one.
std::string report_in(const std::string& log) {
  // Marks are tried in list order, so a runtime error is returned even when an AddressSanitizer
  // line precedes it.
  for (const char* mark : {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer"})
    if (const size_t at = log.find(mark); at != std::string::npos)
      return log.substr(at, log.find('\n', at) - at);
  return "";
}

[[noreturn]] void child(const ChildPlay& play, Beat* beat, const std::string& log_path,
                        const std::string& dump_path) {
  const int log = open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log >= 0) dup2(log, STDERR_FILENO);
  int code = 0;
  try {
    const std::string dump = play([beat](long frames) { beat->frames.store(frames); });
    code = eng::write_file_atomic(dump_path, dump) ? 0 : 2;
  } catch (const app::PlayError& e) {
    std::fprintf(stderr, "stopped: %s\n", e.what());
    code = kStoppedExit;
  } catch (const eng::ContentError& e) {
    std::fprintf(stderr, "stopped: %s\n", e.what());
    code = kStoppedExit;
  }
  std::fflush(stderr);
  // Skips the exit handlers and static destructors copied from the parent; stdio is not flushed
  // either, hence the call above.
  _exit(code);
}

}  // namespace

Outcome run_in_child(const ChildPlay& play, const std::string& log_path, int hang_seconds) {
  void* shared = mmap(nullptr, sizeof(Beat), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return {Outcome::Kind::crash, "cannot map the frame counter", 0};
  Beat* beat = new (shared) Beat;
  const std::string dump_path = log_path + ".dump.json";
  std::remove(dump_path.c_str());
  // Fork copies unwritten stdio buffers, so pending text could otherwise be written twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) child(play, beat, log_path, dump_path);

  Outcome out;
  int status = 0;
  // Below the counter's starting 0, so the first poll that finds the child running counts as
  // progress.
  long last = -1;
  auto since = std::chrono::steady_clock::now();
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    const long now_frames = beat->frames.load();
    // Any change restarts the clock, so the limit bounds one frame, not the play: with 10 seconds,
    // a counter last changed at second 5 means a kill just after second 15.
    if (now_frames != last) {
      last = now_frames;
      since = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(hang_seconds)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      out = {Outcome::Kind::hang, "no frame for " + std::to_string(hang_seconds) +
                                      " s after frame " + std::to_string(now_frames), now_frames};
      munmap(shared, sizeof(Beat));
      return out;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  out.frames = beat->frames.load();
  munmap(shared, sizeof(Beat));

  std::string log;
  eng::read_file(log_path, log);
  const std::string report = report_in(log);
  // The signal comes first because the exit status means something only after a normal exit.
  if (WIFSIGNALED(status)) {
    out.kind = Outcome::Kind::crash;
    out.what = std::string("killed by ") + strsignal(WTERMSIG(status)) + (report.empty() ? "" : ": " + report);
  } else if (!report.empty() || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != kStoppedExit)) {
    out.kind = Outcome::Kind::crash;
    out.what = report.empty() ? "exit code " + std::to_string(WEXITSTATUS(status)) : report;
  } else if (WEXITSTATUS(status) == kStoppedExit) {
    out.kind = Outcome::Kind::stopped;
    out.what = log.substr(0, log.find('\n'));
  } else {
    std::string dump;
    eng::read_file(dump_path, dump);
    // The kind stays at its default, played, when no fault is found.
    if (std::string fault = dump_fault(dump); !fault.empty()) {
      out.kind = Outcome::Kind::bad_dump;
      out.what = fault;
    }
  }
  return out;
}

const char* outcome_name(Outcome::Kind kind) {
  switch (kind) {
    case Outcome::Kind::played: return "played";
    case Outcome::Kind::stopped: return "stopped";
    case Outcome::Kind::crash: return "crash";
    case Outcome::Kind::hang: return "hang";
    case Outcome::Kind::bad_dump: return "invalid dump";
  }
  return "";
}

}  // namespace monkey
