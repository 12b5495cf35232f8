#!/usr/bin/env bash
# The gamepad keys, changed with the pad alone in a real window. A virtual
# pad (GRIMSTEP_TEST_PAD, app/front/test_pad.h) pauses the level, walks the
# menus with its d-pad to the settings and their gamepad keys, chooses the
# row of "next item" with A and gives it Y, goes back with B, and plays: Y
# now switches to the grenades and the right shoulder, Y's old action's
# button now, does nothing to the item. The state dump shows the item in
# hand; the store keeps the new map.
set -euo pipefail

GAME="$1"
WORK="$2/gamepad_keys"
rm -rf "$WORK"
mkdir -p "$WORK"
source "$(dirname "$0")/x_server.sh"
start_x_server

# Each screen grows in for a moment before it takes the next press.
press() { echo "$1 press $2; $(($1 + 3)) release $2;"; }
script="30 attach; $(press 150 start)"
script+="$(press 200 dpdown) $(press 230 dpdown) $(press 260 a)"                        # pause: settings
script+="$(press 320 dpright) $(press 350 dpdown) $(press 380 dpdown) $(press 410 dpdown)" # the gamepad keys row
script+="$(press 440 a) $(press 500 dpright)"                                          # attack up
for f in 530 560 590 620 650; do script+="$(press $f dpdown)"; done                    # down to next item
script+="$(press 680 a) $(press 720 y)"                                                # the row takes Y
script+="$(press 760 b) $(press 820 b) $(press 880 b)"                                 # back to the board
script+="$(press 950 rightshoulder) $(press 1000 y)"
export GRIMSTEP_TEST_PAD="$script"
CONTENT="$(cd "$(dirname "$0")/../data/content" && pwd)"
start_once_headless "$WORK/data"
start_game_window --test-content "$CONTENT" --level test_stock --frames 1080 --data-dir "$WORK/data" \
  --dump-state "$WORK/dump.json"
wait_for_game

item="$(grep -o '"cur_item": [0-9a-z]*' "$WORK/dump.json")"
echo "$item"
[ "$item" = '"cur_item": 1' ] || fail "expected the grenades in hand"
map="$(sqlite3 "$WORK/data/progress.sqlite" "select key || '=' || text_value from entries where key like 'pad_%' order by key")"
echo "$map" | grep -qx "pad_next_item=y" || fail "the store does not keep Y for the next item: $map"
echo "$map" | grep -qx "pad_attak_up=rightshoulder" || fail "the right shoulder did not go to attack up: $map"
