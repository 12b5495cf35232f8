#!/usr/bin/env bash
# Starts the game in a window on a private X server, presses the down arrow
# three times with xdotool and checks through the state dump that the hero
# walked three cells down lvl_1's free first column.
set -euo pipefail

GAME="$1"
WORK="$2"
PRESSES=3
rm -rf "$WORK"
mkdir -p "$WORK"

# -displayfd lets the server pick a free display and say so once it listens;
# -noreset keeps it from resetting (and refusing connections for a moment)
# each time a short-lived client such as xdotool disconnects.
Xvfb -displayfd 3 -noreset -screen 0 1280x720x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
xvfb_pid=$!
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
fail() { echo "$1"; echo "--- game"; cat "$WORK/game.log" 2>/dev/null; echo "--- X server"; cat "$WORK/xvfb.log"; exit 1; }
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "the X server did not start"
export DISPLAY=":$(head -n1 "$WORK/display")"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"

# Ten seconds of frames at most: enough to start, take the keys and settle.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$GAME" --level lvl_1 --frames 600 \
  --data-dir "$WORK/data" --dump-state "$WORK/dump.json" >"$WORK/game.log" 2>&1 &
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
for _ in $(seq "$PRESSES"); do
  xdotool key --window "$window" Down
  sleep 0.5  # one turn takes a sixth of a second
done

wait "$game_pid"
game_pid=""
[ -s "$WORK/dump.json" ] || fail "no state dump"

# lvl_1's hero starts on cell (1, 4); three steps down end on (1, 1).
cell="$(grep -A3 '"hero"' "$WORK/dump.json" | tr -d ' \n' | grep -o '"cell":\[[0-9-]*,[0-9-]*\]' | head -n1)"
echo "hero $cell"
[ "$cell" = '"cell":[1,1]' ] || { echo "expected the hero on [1,1]"; cat "$WORK/dump.json"; exit 1; }
