#!/usr/bin/env bash
# The game's own command line: --help prints the usage and the options and
# exits 0 (tests/game/options_test.cpp checks that it lists every one),
# --version prints the version and exits 0, an unknown option fails with 2
# and says which.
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
echo "help, version and a wrong option behave"
