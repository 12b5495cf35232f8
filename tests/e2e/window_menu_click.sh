#!/usr/bin/env bash
# A player who has started the game before: the window opens on the main
# menu, a mouse click on the first level's button starts that level, and
# the state dump written when the window closes shows it being played.
set -euo pipefail

GAME="$1"
WORK="$2/menu_click"
rm -rf "$WORK"
mkdir -p "$WORK"
source "$(dirname "$0")/x_server.sh"

# The very first start goes straight into the first level; this one is over.
start_once_headless "$WORK/data"

: >"$WORK/nothing.txt"
"$GAME" --headless --input "$WORK/nothing.txt" --dump-state "$WORK/before.json" --data-dir "$WORK/data" >/dev/null 2>&1
# Its first menu opens the daily button for good, and tells it.
grep -q '"ui_group": "daily_unlocked"' "$WORK/before.json" || { echo "the second start opens no daily button"; cat "$WORK/before.json"; exit 1; }

start_x_server
# Nine seconds of frames: a look at the menu, the click, the level's start.
start_game_window --frames 540 --data-dir "$WORK/data" --dump-state "$WORK/dump.json"
# A click beside the grid does nothing; the "-1-" button of the level grid,
# in the window's 1280 x 720 pixels, starts the first level.
xdotool mousemove --window "$window" 640 500 click 1
sleep 1
xdotool mousemove --window "$window" 500 267 click 1
wait_for_game
grep -q "LoadLevelAdditive lvl_1" "$WORK/game.log" || fail "the level was not loaded"
[ "$(grep -c "LoadLevelAdditive lvl_1" "$WORK/game.log")" = 1 ] || fail "the level was loaded more than once"

level="$(grep -o '"level": "[^"]*"' "$WORK/dump.json")"
group="$(grep -o '"ui_group": "[^"]*"' "$WORK/dump.json")"
echo "$level, $group"
[ "$level" = '"level": "lvl_1"' ] && [ "$group" = '"ui_group": "game_level"' ] ||
  { echo "expected lvl_1 being played"; cat "$WORK/dump.json"; exit 1; }
