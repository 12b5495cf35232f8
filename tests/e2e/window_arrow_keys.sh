#!/usr/bin/env bash
# Starts the game in a window on a private X server, presses the down arrow,
# S (a new player's own key for down) and the down arrow again with xdotool
# and checks through the state dump that the hero walked three cells down
# lvl_1's free first column.
set -euo pipefail

GAME="$1"
WORK="$2/arrow_keys"
rm -rf "$WORK"
mkdir -p "$WORK"
source "$(dirname "$0")/x_server.sh"
start_x_server

start_once_headless "$WORK/data"
# Ten seconds of frames at most: enough to start, take the keys and settle.
start_game_window --level lvl_1 --frames 600 --data-dir "$WORK/data" --dump-state "$WORK/dump.json"
for press in Down s Down; do
  xdotool key --window "$window" "$press"
  sleep 0.5  # one turn takes a sixth of a second
done
wait_for_game

# lvl_1's hero starts on cell (1, 4); three steps down end on (1, 1).
cell="$(grep -A3 '"hero"' "$WORK/dump.json" | tr -d ' \n' | grep -o '"cell":\[[0-9-]*,[0-9-]*\]' | head -n1)"
echo "hero $cell"
[ "$cell" = '"cell":[1,1]' ] || { echo "expected the hero on [1,1]"; cat "$WORK/dump.json"; exit 1; }
