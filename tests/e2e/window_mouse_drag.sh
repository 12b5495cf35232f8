#!/usr/bin/env bash
# Steering with the mouse as with a finger: a press on the board brings the
# touch stick under the pointer, a short drag down pulls its knob, and the
# hero walks down lvl_1's free first column; the state dump shows where.
set -euo pipefail

GAME="$1"
WORK="$2/mouse_drag"
rm -rf "$WORK"
mkdir -p "$WORK"
source "$(dirname "$0")/x_server.sh"
start_x_server

start_once_headless "$WORK/data"
start_game_window --level lvl_1 --frames 480 --data-dir "$WORK/data" --dump-state "$WORK/dump.json"
# The middle of the board's left half, clear of every HUD button; the drag
# goes 90 window pixels down in small steps, as a hand would.
xdotool mousemove --window "$window" 400 360 mousedown 1
for y in 375 390 405 420 435 450; do
  xdotool mousemove --window "$window" 400 "$y"
  sleep 0.02
done
xdotool mouseup 1
sleep 0.5
wait_for_game

# lvl_1's hero starts on cell (1, 4); a drag down takes it down the column
# (a longer hold walks on, so any of the cells below will do, but not aside).
cell="$(grep -A3 '"hero"' "$WORK/dump.json" | tr -d ' \n' | grep -o '"cell":\[[0-9-]*,[0-9-]*\]' | head -n1)"
echo "hero $cell"
case "$cell" in
  '"cell":[1,1]' | '"cell":[1,2]' | '"cell":[1,3]') ;;
  *) echo "expected the hero below its start on column 1"; cat "$WORK/dump.json"; exit 1 ;;
esac
