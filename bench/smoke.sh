#!/usr/bin/env bash
# The benchmark's rot check: generates a two-page title and a small archive and
# runs every workload once at tiny counts. Only that it runs is checked.
set -euo pipefail
gen="$1"; bench="$2"
work=$(mktemp -d "${TMPDIR:-/tmp}/zt-bench-smoke.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$gen" --pages 2 --items 20 --out "$work/title/smoke.zt" --archive "$work/smoke.zip" --files 5 --mb 1
out=$("$bench" --title "$work/title/smoke.zt" --archive "$work/smoke.zip" --smoke --reps 1 2>"$work/log") || {
  cat "$work/log" >&2; echo "$out"; exit 1; }
echo "$out"
# Every workload reported a result.
for id in open open-shown moves-opening moves-opening-cold switch exclist textpage moves undo pageinsert reorder textinserts medialist-all medialist-images medialist-search unpack; do
  if ! grep -q "^result	$id	" <<<"$out"; then
    cat "$work/log" >&2
    echo "missing result: $id" >&2
    exit 1
  fi
done
