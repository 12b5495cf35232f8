#!/usr/bin/env bash
# Fails when a file under game/ includes a folder of a higher layer than its
# own, naming the file, the line and the include. A folder may include its
# own files and those of the layers below it; folders that share a layer do
# not include each other. The order, bottom first (docs/ARCHITECTURE.md,
# "Layers inside game/"):
#   0 fx         sprite-sheet frames and sound clip lists, on the engine alone
#   1 core       the board: G's records, grid, obj, Fobj, the event queue,
#                signals, path finding, sounds and effects
#   2 input actors
#                touch stick and d-pad; hero, enemies, victims
#   3 objects    level objects and devices: gates, boxes, walls, holes,
#                floor hazards, teleports, droppers, the rescue copter
#   4 progress   the level script, colour themes, the player, the evacuation
#   5 ui         screens
#   6 content    scripted content: level triggers, cutscenes, special levels
#     bosses     the boss fights
#     daily      the daily challenge: its board generator, its screens
#     features   side features: analytics, the frame-rate governor
#   7 flow       the game manager's orchestration: loading, turns, items
#   8 game/*     the aggregators (types, events, content check, names)
#
# Usage: tools/check_layers.sh [ROOT]   (ROOT holds the game/ folder to check;
# the source tree by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

mapfile -t files < <(find game -name '*.h' -o -name '*.cpp' | sort)
awk '
  BEGIN {
    rank["fx"] = 0
    rank["core"] = 1
    rank["input"] = 2; rank["actors"] = 2
    rank["objects"] = 3
    rank["progress"] = 4
    rank["ui"] = 5
    rank["content"] = 6; rank["bosses"] = 6; rank["daily"] = 6; rank["features"] = 6
    rank["flow"] = 7
    top = 8
    failed = 0
  }
  # The folder of a path below game/, or "" for a file of game/ itself.
  function folder(path,    parts, n) {
    n = split(path, parts, "/")
    return n > 2 ? parts[2] : ""
  }
  function rank_of(f) {
    if (f == "") return top
    if (!(f in rank)) return -1
    return rank[f]
  }
  FNR == 1 {
    own = folder(FILENAME)
    own_rank = rank_of(own)
    if (own_rank < 0) {
      printf "%s: the folder game/%s has no layer; add it to tools/check_layers.sh and docs/ARCHITECTURE.md\n", FILENAME, own
      failed = 1
    }
  }
  /^[ \t]*#[ \t]*include[ \t]*"game\// {
    match($0, /"game\/[^"]*"/)
    target = substr($0, RSTART + 1, RLENGTH - 2)
    other = folder(target)
    if (other == own) next
    other_rank = rank_of(other)
    if (own_rank >= 0 && (other_rank < 0 || other_rank >= own_rank)) {
      printf "%s:%d: %s\n", FILENAME, FNR, $0
      failed = 1
    }
  }
  END {
    if (failed) print "check_layers: failed; the layers are listed in docs/ARCHITECTURE.md, \"Layers inside game/\""
    exit failed
  }' "${files[@]}"
