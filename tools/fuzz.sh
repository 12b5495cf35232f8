#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz) and runs each for
# SECONDS (default 20) on its seed corpus from data/ and on what earlier
# runs kept (build/fuzz/corpus/TARGET), with inputs of up to 1.1 MB, enough
# to pass every bound of content and language tables. A fault stops the run with the
# input in build/fuzz/crash-TARGET-*; turn it into a regression test.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]   (targets: content board input_script language_table)
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH="${1:-20}"
shift || true
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then TARGETS=(content board input_script language_table); fi

CC="${CC:-clang}" CXX="${CXX:-clang++}" cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGRIMSTEP_FUZZ=ON -DGRIMSTEP_TESTS=OFF
cmake --build build/fuzz -j"$(nproc)" --target fuzz

seeds_of() {
  case "$1" in
    content) echo data/scenes data/ui data/templates data/levels ;;
    board) echo tests/data/fuzz/board ;;
    input_script) echo tests/data/play ;;
    language_table) echo data/lang ;;
  esac
}

# Seeds past the bounds, so that every run starts at the limits: arrays and
# objects in "children" nested deeper than content allows, a board of more
# rows and a longer row than a board may have, a language table over 1 MiB.
bound_seeds() {
  local dir="$1" n
  case "$2" in
    content)
      local arrays="" children='{"name": "leaf"}'
      for ((n = 0; n < 100; n++)); do arrays="[$arrays]"; done
      for ((n = 0; n < 40; n++)); do children="{\"name\": \"o$n\", \"children\": [$children]}"; done
      printf '{"format": 1, "objects": [], "x": %s}\n' "$arrays" >"$dir/deep_arrays.json"
      printf '{"format": 1, "objects": [%s]}\n' "$children" >"$dir/deep_children.json"
      ;;
    board)
      { printf 'H'; for ((n = 0; n < 300; n++)); do printf '\n#'; done; } >"$dir/many_rows.txt"
      { printf 'H'; for ((n = 0; n < 300; n++)); do printf '.'; done; } >"$dir/long_row.txt"
      ;;
    language_table)
      yes "menu_play;Play" | head -c "$BIG_TABLE_BYTES" >"$dir/big_table.txt" || true
      ;;
  esac
}
# Above the language table's bound of 1 MiB, so that it can be passed.
MAX_LEN=1100000
BIG_TABLE_BYTES=1050000

export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
for t in "${TARGETS[@]}"; do
  corpus="build/fuzz/corpus/$t"
  mkdir -p "$corpus"
  bound_seeds "$corpus" "$t"
  echo "== fuzz_$t for ${SECONDS_EACH}s"
  log="build/fuzz/fuzz_$t.log"
  status=0
  # shellcheck disable=SC2046
  build/fuzz/fuzz_"$t" -max_total_time="$SECONDS_EACH" -max_len=$MAX_LEN -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix=build/fuzz/crash-"$t"- -print_final_stats=1 "$corpus" $(seeds_of "$t") >"$log" 2>&1 ||
    status=$?
  grep -E "^stat::(number_of_executed_units|new_units_added)" "$log" || true
  if [ "$status" -ne 0 ]; then
    grep -E -A30 "ERROR|runtime error" "$log" | head -60 >&2 || true
    echo "fuzz_$t found a fault (its whole output is in $log)" >&2
    exit 1
  fi
done
