#!/usr/bin/env bash
# The game's own command line: --help prints the usage and the options and
# exits 0 (tests/game/options_test.cpp checks that it lists every one),
# --version prints the version and exits 0, an unknown option fails with 2
# and says which, and --stats prints the summary of the player's analytics
# file (and fails when the file is there but cannot be read).
set -uo pipefail

GAME="$1"
VERSION="$2"
fail() { echo "FAIL: $*"; exit 1; }

help="$("$GAME" --help)" || fail "--help exited with $?"
grep -q '^usage: grimstep' <<<"$help" || fail "--help prints no usage: $help"
grep -q -- '^  --content-dir DIR' <<<"$help" || fail "--help lists no options: $help"

version="$("$GAME" --version)" || fail "--version exited with $?"
[ "$version" = "grimstep $VERSION" ] || fail "--version printed '$version', not 'grimstep $VERSION'"

errors="$("$GAME" --no-such-option 2>&1 >/dev/null)"
status=$?
[ "$status" -eq 2 ] || fail "an unknown option exited with $status, not 2"
grep -q "unknown option '--no-such-option'" <<<"$errors" || fail "no word of the unknown option: $errors"
# The summary of the analytics events in the data folder: none yet, then
# those of a file of two versions.
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
stats="$("$GAME" --stats --data-dir "$data")" || fail "--stats without a file exited with $?"
grep -q "no analytics events recorded" <<<"$stats" || fail "--stats without a file printed: $stats"
cat >"$data/analytics.jsonl" <<'EOF'
{"time":"2026-12-20T10:00:00","event":"0.9_fin_level","lvl_name":"lvl_1"}
{"time":"2026-12-20T10:05:00","event":"1.0_fail_level","lvl_name":"lvl_2"}
{"time":"2026-12-20T10:06:00","event":"1.0_unlock_character","char_name":"ranger"}
{"time":"2026-12-20T10:07:00","event":"1.0_language","language":"es"}
{"time":"2026-12-20T10:08:00","event":"1.0_hackconsole_result","result":"fail"}
EOF
stats="$("$GAME" --stats --data-dir "$data")" || fail "--stats exited with $?"
expected="$data/analytics.jsonl
events: 5, from 2026-12-20T10:00:00 to 2026-12-20T10:08:00
levels finished: lvl_1
levels failed: lvl_2
characters unlocked: ranger
languages chosen: es
hacks: 0 won, 1 lost"
[ "$stats" = "$expected" ] || fail "--stats printed:
$stats"
# A file that is there but cannot be read (here a folder in its place) fails.
rm "$data/analytics.jsonl" && mkdir "$data/analytics.jsonl"
"$GAME" --stats --data-dir "$data" >/dev/null 2>&1 && fail "--stats on an unreadable file exited with 0"
echo "help, version, a wrong option and the analytics summary behave"
