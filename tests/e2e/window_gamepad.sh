#!/usr/bin/env bash
# A game controller, plugged in and out while a level plays. The front end's
# test pad (GRIMSTEP_TEST_PAD, app/front/test_pad.h) attaches a virtual pad
# through SDL, which the game meets through SDL's game controller API like
# any other: the d-pad walks the hero down, the right shoulder switches to
# the grenades, the pad is pulled out and plugged in again, and the d-pad
# walks the hero right. The state dump shows where the hero stands and which
# item it holds; the store remembers that a gamepad was seen.
set -euo pipefail

GAME="$1"
WORK="$2/gamepad"
rm -rf "$WORK"
mkdir -p "$WORK"
source "$(dirname "$0")/x_server.sh"
start_x_server

# By frame: the level is playable after about two seconds.
export GRIMSTEP_TEST_PAD="30 attach; 150 press dpdown; 153 release dpdown; 200 press rightshoulder;
  203 release rightshoulder; 260 detach; 330 attach; 420 press dpright; 423 release dpright"
CONTENT="$(cd "$(dirname "$0")/../data/content" && pwd)"
start_once_headless "$WORK/data"
start_game_window --test-content "$CONTENT" --level test_stock --frames 540 --data-dir "$WORK/data" \
  --dump-state "$WORK/dump.json"
wait_for_game

# The hero starts on (1, 2) with the shotgun (item 0) in hand.
cell="$(grep -A3 '"hero"' "$WORK/dump.json" | tr -d ' \n' | grep -o '"cell":\[[0-9-]*,[0-9-]*\]' | head -n1)"
item="$(grep -o '"cur_item": [0-9a-z]*' "$WORK/dump.json")"
echo "hero $cell, $item"
[ "$cell" = '"cell":[2,1]' ] || fail "expected the hero on [2,1]"
[ "$item" = '"cur_item": 1' ] || fail "expected the grenades in hand"
[ "$(grep -c "game controller connected" "$WORK/game.log")" = 2 ] || fail "the pad was not connected twice"
[ "$(grep -c "game controller disconnected" "$WORK/game.log")" = 1 ] || fail "the pad was not disconnected"
seen="$(sqlite3 "$WORK/data/progress.sqlite" .dump | grep -c "'gamepad'" || true)"
[ "$seen" -ge 1 ] || fail "the store does not remember the gamepad"
