# Sourced by the window tests: a private X server for the game's window, and
# the way a test gives up. Needs WORK (the test's own folder) to be set.

# -displayfd lets the server pick a free display and say so once it listens;
# -noreset keeps it from resetting (and refusing connections for a moment)
# each time a short-lived client such as xdotool disconnects.
start_x_server() {
  Xvfb -displayfd 3 -noreset -screen 0 1280x720x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  xvfb_pid=$!
  game_pid=""
  trap stop_all EXIT
  for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
  [ -s "$WORK/display" ] || fail "the X server did not start"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"
}

stop_all() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}

fail() {
  echo "$1"
  echo "--- game"
  cat "$WORK/game.log" 2>/dev/null
  echo "--- X server"
  cat "$WORK/xvfb.log"
  exit 1
}

# Makes the data folder DIR that of a player who has started the game once:
# the first start went into the first level, its comic strip was tapped
# through (first_start.txt) and the controls screen was offered
# there, so a window test's level is played at once.
start_once_headless() {
  "$GAME" --headless --frames 900 --input "$(dirname "${BASH_SOURCE[0]}")/first_start.txt" --data-dir "$1" \
    >"$WORK/first_start.log" 2>&1 ||
    { cat "$WORK/first_start.log"; exit 1; }
}

# Starts the game in a window with the given options (output to game.log)
# and sets `window` once the window is up.
start_game_window() {
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$GAME" "$@" >"$WORK/game.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 100); do
    window="$(xdotool search --name Grimstep 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "the game window did not appear"
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# Waits for the game to end by itself and checks that it left a state dump.
wait_for_game() {
  wait "$game_pid"
  game_pid=""
  [ -s "$WORK/dump.json" ] || fail "no state dump"
}
