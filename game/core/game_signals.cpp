/*
 * Builds the shared hub on first use and asks its questions by emitting a default answer that
 * subscribers may overwrite.
 */
#include "game/core/game_signals.h"

namespace grimstep {

game_signals& signals() {
  static game_signals hub;
  return hub;
}

int ask_number(const signal<int&>& question) {
  int answer = -1;
  question.emit(answer);
  return answer;
}

std::string current_screen() {
  std::string name;
  signals().current_screen_asked.emit(name);
  return name;
}

}  // namespace grimstep
