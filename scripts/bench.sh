#!/usr/bin/env bash
# Times the program's data layer, page scene, the exercise list, the close of
# a document (its dated backup) and the unpacker on generated titles,
# each workload beside its plain-SQLite (or plain-unpacker) floor, and prints
# one table (median of 5 runs, program and floor, their ratio) and the growth
# table over the title sizes. Then it times what a user waits for in the real
# staged program under Xvfb, with a window: the start to the first page
# finished on screen, page turns from the key press until the page view stops
# changing (also to a page that plays the uncover-picture exercise, and to a
# page that plays the numbers game until its first round stands), "Cvičení"
# from the press until its list is shown and a change of
# its type filter until the list is repainted, and the memory after opening
# (read 3 s after the first page is still, and at once for comparison) and
# after 200 page turns, each beside its target and the figure measured
# before (bench/before.tsv). Last, the figures the page turns, content lists,
# players and memory must reach, each against its target (and floor), met or
# not (the memory lines are ceilings that hold what the program does now).
#
# Every workload runs pinned to four processors (ZT_BENCH_CPUS, by default the
# last four); for each run the script tells how many processors other work
# kept busy meanwhile ("busy cores"), and warns when a run shared its
# processors.
#
#   ./scripts/bench.sh          titles of 50, 500 and 2000 pages
#   ./scripts/bench.sh 50       one size only (a quick run)
#
# Builds Release in build-release/. The titles and the archive are generated
# once and kept in ${ZT_BENCH_CACHE:-~/.cache/quorvane-bench}; delete that
# folder to make them anew. ZT_BENCH_REPS changes the number of runs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZT_BENCH_BUILD_DIR:-$here/build-release}"
cache="${ZT_BENCH_CACHE:-$HOME/.cache/quorvane-bench}"
reps="${ZT_BENCH_REPS:-5}"
jobs="${ZT_BUILD_JOBS:-3}"
ncpu="$(nproc --all)"
cpus="${ZT_BENCH_CPUS:-$((ncpu > 4 ? ncpu - 4 : 0))-$((ncpu - 1))}"
busy_log="$(mktemp)"
if [ $# -gt 0 ]; then sizes=("$@"); else sizes=(50 500 2000); fi
for n in "${sizes[@]}"; do
  [[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "bench: page count expected, got '$n'" >&2; exit 2; }
done

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$jobs" --target ztbench ztbenchgen ztshowbench zt3 stage_config stage_data_file
gen="$build/bench/ztbenchgen"
bench="$build/bench/ztbench"
showbench="$build/bench/ztshowbench"
shows="$(mktemp)"
export QT_QPA_PLATFORM=offscreen

mkdir -p "$cache"
archive="$cache/archive-2000-files.zip"
if [ ! -f "$archive.done" ]; then
  echo "bench: writing the archive of 2000 files (once)" >&2
  "$gen" --archive "$archive" --files 2000 --mb 300
fi

# Raised whenever the generator writes other titles: older ones are made anew.
# 2: exercise pages, jumps to them and links to template exercises.
# 3: the template exercise pages play the uncover-picture sample.
# 4: a page in every hundred plays the numbers game.
titles_version=4
results="$(mktemp)"
trap 'rm -f "$results" "$shows" "$busy_log"' EXIT

# The processors of the list (a-b,c) one per line.
bench_cpu_list() {
  local part
  for part in ${1//,/ }; do
    if [[ "$part" == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
  done
}
# The busy and total jiffies of the pinned processors, from /proc/stat.
bench_cpu_jiffies() {
  local list
  list="$(bench_cpu_list "$cpus" | sed 's/^/cpu/' | paste -sd' ')"
  awk -v list=" $list " 'index(list, " " $1 " ") {
      busy += $2 + $3 + $4 + $7 + $8 + $9; total += $2 + $3 + $4 + $5 + $6 + $7 + $8 + $9 }
    END { printf "%d %d\n", busy, total }' /proc/stat
}
# Runs a workload pinned, then tells how many of its processors other work
# kept busy meanwhile: their busy time less the workload's own, over the run.
bench_pinned() {
  local what="$1"; shift
  local before after own
  before="$(bench_cpu_jiffies)"
  own="$(mktemp)"
  local rc=0
  /usr/bin/time -f '%e %U %S' -o "$own" taskset -c "$cpus" "$@" || rc=$?
  after="$(bench_cpu_jiffies)"
  local hz
  hz="$(getconf CLK_TCK)"
  local line
  line="$(awk -v b="$before" -v a="$after" -v hz="$hz" -v what="$what" -v cpus="$cpus" \
      -v load="$(cut -d' ' -f1-3 /proc/loadavg)" '
    # The last line: a workload that failed has "Command exited with ..." first.
    { last = $0 }
    END { split(last, t, " "); split(b, x, " "); split(a, y, " "); real = t[1] + 0; mine = t[2] + t[3]
      others = ((y[1] - x[1]) / hz - mine) / (real > 0 ? real : 1); if (others < 0) others = 0
      printf "%s: busy cores %.1f of the pinned %s besides the workload (load average %s)%s\n", what, others,
             cpus, load, (others >= 0.5 ? " - ran on busy cores, its figures are not those of a quiet machine" : "") }' "$own")"
  rm -f "$own"
  echo "$line" >&2
  echo "$line" >>"$busy_log"
  return $rc
}
first=1
for n in "${sizes[@]}"; do
  title="$cache/title-$n/title.zt"
  if [ "$(cat "$title.done" 2>/dev/null)" != "$titles_version" ]; then
    echo "bench: generating a title of $n pages (once)" >&2
    rm -f "$title"
    "$gen" --pages "$n" --player-sample "$here/tests/data/players/tmpl13_sample.xml" --out "$title"
    echo "$titles_version" >"$title.done"
  fi
  echo "bench: timing the title of $n pages ($reps runs each)" >&2
  extra=()
  if [ $first -eq 0 ]; then extra=(--size-dependent-only); fi
  bench_pinned "data layer, $n pages" "$bench" --title "$title" --archive "$archive" --reps "$reps" "${extra[@]}" >>"$results" \
    || echo "bench: a workload failed on the title of $n pages (see above)" >&2
  first=0
  if command -v xvfb-run >/dev/null; then
    echo "bench: timing the program on screen on the title of $n pages" >&2
    QT_QPA_PLATFORM=xcb bench_pinned "on screen, $n pages" xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$showbench" --program "$build/stage/zt3/zt3" --document "$title" --reps "$reps" >>"$shows" \
      || echo "bench: a workload on screen failed on the title of $n pages (see above)" >&2
  else
    echo "bench: no xvfb-run, the workloads on screen are left out" >&2
  fi
done

echo
printf '%-48s %6s %12s %12s %8s\n' "workload" "pages" "program" "floor" "ratio"
awk -F'\t' '$1 == "result" {
  unit = $7; p = $5; f = $6
  ratio = "-"
  lower = (unit == "ms" || unit == "MB")
  if (f != "-" && f + 0 > 0) {
    # Rates are better when higher: the ratio is always floor speed over program speed.
    ratio = sprintf("%.2f", lower ? p / f : f / p)
  }
  fmt = (unit == "ms") ? "%.2f ms" : "%.0f " unit
  ps = sprintf(fmt, p)
  fs = (f == "-") ? "-" : sprintf(fmt, f)
  printf "%-48s %6s %12s %12s %8s\n", $3, $4, ps, fs, ratio
}' "$results"
awk -F'\t' '$1 == "note" { print "  (" $3 ", " $2 " pages)" }' "$results"

if [ ${#sizes[@]} -gt 1 ]; then
  echo
  echo "Growth (program median, ms):"
  header="$(printf '%-40s' workload)"
  for n in "${sizes[@]}"; do header="$header$(printf ' %10s' "$n p.")"; done
  echo "$header"
  for entry in "open:open: store, cache, first page rows" "switch:page switch (250 or last): rows+scene" \
               "exclist:exercise list loaded" \
               "moves:1000 item moves" "pageinsert:insert one page at position 1" \
               "close:close: dated backup, document let go"; do
    id="${entry%%:*}"
    label="${entry#*:}"
    line=""
    for n in "${sizes[@]}"; do
      v="$(awk -F'\t' -v id="$id" -v n="$n" '$1 == "result" && $2 == id && $4 == n { printf "%.2f", $5 }' "$results")"
      line="$line$(printf ' %10s' "${v:--}")"
    done
    printf '%-40s%s\n' "$label" "$line"
  done
fi

if [ -s "$shows" ]; then
  echo
  echo "On screen (real program under Xvfb, median; target and the figure before this build's work):"
  printf '%-40s %6s %12s %10s %10s\n' "workload" "pages" "program" "target" "before"
  awk -F'\t' 'FNR == NR { if ($1 !~ /^#/) before[$1 "/" $2] = $3; next }
    $1 == "result" {
      b = ($2 "/" $4) in before ? before[$2 "/" $4] : "-"
      printf "%-40s %6s %9.1f %s %10s %10s\n", $3, $4, $5, $7, $6, b
    }' "$here/bench/before.tsv" "$shows"
fi

echo
echo "Busy cores while the workloads ran:"
sed 's/^/  /' "$busy_log"

# The figures the page turns, content lists, players and memory must reach: each with its
# target, against the floor where the target is a ratio to it, and the load of
# the machine while the run that measured it went (with "busy" when other work
# kept its pinned processors busy: such a figure is an indication only).
echo
echo "Targets (median; met or not; the machine's load while the figure was measured):"
printf '%-52s %6s %12s %18s %5s  %s\n' "figure" "pages" "program" "target" "met" "load average, busy cores"
awk -F'\t' '
  FILENAME == ARGV[1] {
    # "data layer, 50 pages: busy cores 0.3 of the pinned 11-14 ... (load average 1.0 2.0 3.0)..."
    split($0, head, ":"); what = head[1]
    n = what; sub(/ pages$/, "", n); sub(/^.*, /, "", n)
    src = (what ~ /^on screen/) ? "show" : "data"
    match($0, /busy cores [0-9.]+/); busy = substr($0, RSTART + 11, RLENGTH - 11)
    match($0, /load average [0-9. ]+/); avg = substr($0, RSTART + 13, RLENGTH - 13)
    load[src "/" n] = avg ", " busy (busy + 0 >= 0.5 ? " (busy)" : "")
    next
  }
  function row(label, key, pages, value, unit, shown, ok, src) {
    printf "%-52s %6s %12s %18s %5s  %s\n", label, pages, sprintf(unit == "x" ? "%.2f %s" : "%.1f %s", value, unit), shown,
           ok == "" ? "-" : (ok ? "yes" : "no"), ((src "/" pages) in load) ? load[src "/" pages] : "-"
  }
  function ratio(label, id, n, target) {
    k = id "/" n
    if (k in val && floor[k] > 0)
      row(label, k, n, val[k] / floor[k], "x", target > 0 ? target " x floor" : "-",
          target > 0 ? val[k] <= target * floor[k] : "", "data")
  }
  function shown(label, id, n, target, unit) {
    k = id "/" n
    if (k in val)
      row(label, k, n, val[k], unit, target " " (unit == "x" ? "x" : unit), val[k] <= target, "show")
  }
  $1 == "result" { key = $2 "/" $4; val[key] = $5; floor[key] = $6; pages[$4] = 1 }
  END {
    for (n in pages) {
      shown("\"Obrázky\" pressed to the list shown", "show-medialist", n, 300, "ms")
      ratio("\"Obrázky\" store reads against their floor", "medialist-images", n, 2)
      ratio("media list search store reads against their floor", "medialist-search", n, 0)
      shown("\"Cvičení\" first page shown", "show-exclist", n, 300, "ms")
      shown("\"Cvičení\" type filter", "show-exclist-type", n, 100, "ms")
      ratio("\"Cvičení\" store reads against their floor", "exclist", n, 0)
      shown("page turn to 300 shapes and pictures", "show-turn-shapes", n, 58, "ms")
      shown("page turn after a text page (shapes and pictures)", "show-turn-after-texts", n, 58, "ms")
      shown("exercise page after the session'"'"'s first", "show-turn-exercise", n, 120, "ms")
      shown("the session'"'"'s first exercise page", "show-turn-first-exercise", n, 300, "ms")
      shown("game page after the session'"'"'s first", "show-turn-game", n, 150, "ms")
      shown("the session'"'"'s first game page", "show-turn-first-game", n, 300, "ms")
      shown("the session'"'"'s first text page", "show-turn-first-texts", n, 200, "ms")
      # Ceilings: what the program holds now, so that a regression shows.
      shown("peak memory 3 s after the first page is still", "show-mem-open", n, 160, "MB")
      shown("peak memory after 200 turns against opening", "show-mem-ratio", n, 1.45, "x")
      ratio("1,000 text items inserted against their floor", "textinserts", n, 20)
      ratio("close with its dated backup against its floor", "close", n, 0)
    }
  }' "$busy_log" "$results" "$shows"
