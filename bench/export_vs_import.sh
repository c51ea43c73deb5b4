#!/usr/bin/env bash
# How long the SQL export of the sample years takes against the full setup
# import of the same data. Both are timed in the same run, alternating,
# ROUNDS times each (the machine's speed cancels out in the ratio of the
# sums): a full setup into a fresh program folder, the maintenance (not
# timed: the predictions need its base times and level tables), then an
# export into a fresh SQLite file. A second export into the same file,
# with nothing changed, is timed too. Beside the elapsed times it prints the
# processor seconds (user + system) of both: the import waits mostly for
# the disk, the export mostly computes (it scores every race and reads its
# odds), so on a busy machine the elapsed ratio grows while the processor
# ratio stays.
#
#   bench/export_vs_import.sh [CLI] [FROM] [TO] [SCALE] [ROUNDS]
#
# CLI defaults to build/bin/mizunara-cli (./run build), the sample years to
# 2023-2025 at scale 1, two rounds. The feed is written once into a
# temporary folder, which is removed at the end; FEED=DIR uses a feed
# written before (the demo's home/JVFEED) instead.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CLI="${1:-$ROOT/build/bin/mizunara-cli}"
FROM="${2:-2023}"
TO="${3:-2025}"
SCALE="${4:-1}"
ROUNDS="${5:-2}"
[ -x "$CLI" ] || { echo "no $CLI: build it with ./run build" >&2; exit 2; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/mizunara-bench-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export MIZUNARA_HOME="$WORK/home/"
mkdir -p "$MIZUNARA_HOME"
if [ -n "${FEED:-}" ]; then
  ln -s "$(cd "$FEED" && pwd)" "$WORK/feed"
  echo "feed: $FEED, $(du -shL "$WORK/feed" | cut -f1)"
else
  "$CLI" sample --out "$WORK/feed" --from "$FROM" --to "$TO" --seed 1 --scale "$SCALE" >/dev/null 2>&1
  echo "feed: $FROM-$TO at scale $SCALE, $(du -sh "$WORK/feed" | cut -f1)"
fi

now() { date +%s.%N; }
TIMEFORMAT='%U %S'  # what `time` writes: user and system seconds
cpu() { awk '{ printf "%.3f", $1 + $2 }' "$WORK/cpu"; }  # their sum for the last timed command
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }
add() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }

import_total=0
export_total=0
import_cpu=0
export_cpu=0
for round in $(seq 1 "$ROUNDS"); do
  rm -rf "$MIZUNARA_HOME"
  mkdir -p "$MIZUNARA_HOME"
  "$CLI" jvlink --feed "$WORK/feed" --save "$WORK/home/JVCACHE" --key BENCH >/dev/null
  start=$(now); { time "$CLI" import --mode 11 >/dev/null 2>&1; } 2>"$WORK/cpu"
  import=$(since "$start"); icpu=$(cpu)
  "$CLI" maintenance >/dev/null 2>&1
  rm -f "$WORK/export.sqlite"
  start=$(now); { time "$CLI" export --sqlite "$WORK/export.sqlite" >"$WORK/export.out" 2>/dev/null; } 2>"$WORK/cpu"
  export=$(since "$start"); ecpu=$(cpu)
  start=$(now); "$CLI" export --sqlite "$WORK/export.sqlite" >/dev/null 2>&1; again=$(since "$start")
  printf 'round %d: full setup %.2f s (processor %.2f s), export %.2f s (processor %.2f s), unchanged export %.2f s\n' \
    "$round" "$import" "$icpu" "$export" "$ecpu" "$again"
  import_total=$(add "$import_total" "$import")
  export_total=$(add "$export_total" "$export")
  import_cpu=$(add "$import_cpu" "$icpu")
  export_cpu=$(add "$export_cpu" "$ecpu")
done
cat "$WORK/export.out"
echo "export file: $(du -sh "$WORK/export.sqlite" | cut -f1)"
awk -v e="$export_total" -v i="$import_total" -v ec="$export_cpu" -v ic="$import_cpu" \
  'BEGIN { printf "export / full setup: %.2f elapsed, %.2f processor\n", e / i, ec / ic }'
