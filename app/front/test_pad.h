#pragma once
// A scripted virtual game controller for the window tests: SDL attaches it
// like a real pad, so it reaches the game through the same controller events.
//
// GRIMSTEP_TEST_PAD holds commands separated by ';', each "FRAME WHAT [NAME]
// [VALUE]", run when the window loop reaches that frame:
//   attach            plugs the pad in (SDL maps it as a standard pad)
//   detach            pulls it out
//   press NAME        holds a button, by SDL's name ("a", "dpdown", "start", ...)
//   release NAME      lets it go
//   axis NAME VALUE   moves an axis ("leftx", "lefty", ...) to VALUE in [-1, 1]
// For example "60 attach; 120 press dpdown; 126 release dpdown; 300 detach".

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace front {

struct PadCommand {
  long frame = 0;
  std::string what;
  std::string name;
  float value = 0;
};

// The commands of a script; nullopt (and a message on stderr) when a command is malformed.
std::optional<std::vector<PadCommand>> parse_pad_script(const std::string& script);

class TestPad {
 public:
  // Reads GRIMSTEP_TEST_PAD; without it the pad does nothing.
  TestPad();
  TestPad(const TestPad&) = delete;
  TestPad& operator=(const TestPad&) = delete;
  ~TestPad();

  // Runs the commands of this frame.
  void run(long frame);

 private:
  void attach();
  void detach();

  std::vector<PadCommand> commands_;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace front
