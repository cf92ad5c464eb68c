#!/usr/bin/env bash
# Fuzzes the parsers that read outside input (zip archives, packed texts and
# sealed bytes, point lists and region texts, markup and script scanning, file
# references, the image map exchange text, the nesting check in front of the formula reader, answer values, the document
# opener, the page size, file names and picture records of HTML page sets, XML page files with
# their corrections and page import) with the libFuzzer targets of tests/fuzz.
#
#   scripts/fuzz.sh [seconds per target] [target ...]     (default 60 s, all targets)
#
# Builds the program library and the targets with clang and the address and
# undefined-behaviour sanitizers in build-fuzz/ (ZT_FUZZ_BUILD_DIR), installing
# clang's packages when they are missing, then runs every target for the given
# time, at most ZT_FUZZ_JOBS (4) at a time. The corpus of each target grows in
# build-fuzz/corpus/<target>/ from run to run; the input of a finding is kept in
# build-fuzz/findings/<target>/ and its log beside it. Prints the executions and
# findings per target and exits with 1 when there was a finding.
# Not part of .ci/run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
if [ $# -gt 0 ]; then shift; fi
case "$seconds" in (''|*[!0-9]*) echo "fuzz.sh: the time is a number of seconds" >&2; exit 2;; esac
build="${ZT_FUZZ_BUILD_DIR:-$here/build-fuzz}"
jobs="${ZT_FUZZ_JOBS:-4}"

# clang and its libFuzzer runtime: needed only here, so installed only here.
missing=()
for p in clang libclang-rt-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "fuzz.sh: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ -DZT_FUZZ=ON \
    "-DCMAKE_CXX_FLAGS=-O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
fi
cmake --build "$build" --target fuzzers -j "${ZT_BUILD_JOBS:-$(nproc)}"

targets=()
if [ $# -gt 0 ]; then
  for t in "$@"; do targets+=("fuzz_${t#fuzz_}"); done
else
  for f in "$here"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

# Seeds: the checked-in ones, and documents of every layout for the opener.
seed_corpus() {
  local t="$1" corpus="$2" name="${1#fuzz_}"
  if [ -d "$here/tests/fuzz/seeds/$name" ]; then
    cp -n "$here/tests/fuzz/seeds/$name"/* "$corpus"/ 2>/dev/null || true
  fi
  if [ "$t" = fuzz_opener ] && [ ! -f "$corpus/current.zt" ]; then
    ZT_FUZZ_NEW_DOCUMENT="$corpus/current.zt" "$build/fuzz/$t" >/dev/null 2>&1 || true
    for sql in "$here"/tests/data/zt-layouts/*.sql; do
      local zt="$corpus/$(basename "$sql" .sql).zt"
      rm -f "$zt"
      { echo "PRAGMA page_size=512;"
        awk 'BEGIN { RS = "" } { print $0 ";" }' "$sql"
        echo "INSERT INTO documents(id, name, width, height) VALUES (1, 'Seed', 800, 600);"
        echo "INSERT INTO pages(id, ord, doc_id) VALUES (1, 1, 1);"
      } | sqlite3 "$zt" >/dev/null 2>&1 || true
    done
    # Small pages keep the seeds small, so that mutations reach every table.
    for zt in "$corpus"/*.zt; do
      sqlite3 "$zt" "PRAGMA page_size=512; VACUUM;" >/dev/null 2>&1 || true
    done
  fi
}

run_target() {
  local t="$1" corpus="$build/corpus/$1" findings="$build/findings/$1"
  mkdir -p "$corpus"
  rm -rf "$findings"
  mkdir -p "$findings"
  seed_corpus "$t" "$corpus"
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1" \
  LSAN_OPTIONS="suppressions=$here/tests/fuzz/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  QT_QPA_PLATFORM=offscreen \
    "$build/fuzz/$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$findings/log.txt" 2>&1 || true
}

running=0
for t in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/$t" ]; then
    echo "fuzz.sh: no target $t" >&2
    exit 2
  fi
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-22s %14s %9s %8s\n' target executions findings corpus
for t in "${targets[@]}"; do
  findings="$build/findings/$t"
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$findings/log.txt" | grep -o '[0-9]*$' | tail -1 || true)"
  found=$(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
            -o -name 'oom-*' \) | wc -l)
  # A target that died before its statistics had a finding too, even without an input file.
  if [ -z "$execs" ]; then
    execs="?"
    if [ "$found" -eq 0 ]; then found=1; fi
  fi
  size=$(find "$build/corpus/$t" -maxdepth 1 -type f | wc -l)
  printf '%-22s %14s %9s %8s\n' "$t" "$execs" "$found" "$size"
  if [ "$found" -gt 0 ]; then
    status=1
    echo "  see $findings/log.txt"
  fi
done
exit $status
