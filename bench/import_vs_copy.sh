#!/usr/bin/env bash
# How long a full setup takes against the plainest way to bring the same
# data to disk: copying the feed with an fsync of every file. Both are timed
# in the same run, alternating, three times each, on the same file system;
# the ratio of the sums is what counts (the machine's speed cancels out).
#
#   bench/import_vs_copy.sh [CLI] [FROM] [TO] [SCALE]
#
# CLI defaults to build/bin/mizunara-cli (./run build), the sample years to
# 2023-2025 at scale 1. The feed is written once into a temporary folder
# beside the work folders, which are removed at the end; FEED=folder takes
# a feed written before instead.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CLI="${1:-$ROOT/build/bin/mizunara-cli}"
FROM="${2:-2023}"
TO="${3:-2025}"
SCALE="${4:-1}"
[ -x "$CLI" ] || { echo "no $CLI: build it with ./run build" >&2; exit 2; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/mizunara-bench-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export MIZUNARA_HOME="$WORK/sample/"
mkdir -p "$MIZUNARA_HOME"
if [ -n "${FEED:-}" ]; then
  # A feed written before (FEED=folder), copied so that the run has it on
  # the same file system as its work folders.
  cp -r "$FEED" "$WORK/feed"
else
  "$CLI" sample --out "$WORK/feed" --from "$FROM" --to "$TO" --seed 1 --scale "$SCALE" >/dev/null 2>&1
fi
FILES=$(find "$WORK/feed" -type f | wc -l)
echo "feed: $FROM-$TO at scale $SCALE, $FILES files, $(du -sh "$WORK/feed" | cut -f1)"

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }
add() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }

copy_once() {  # every file copied and flushed on its own
  local target="$WORK/copy"
  rm -rf "$target"
  (cd "$WORK/feed" && find . -type d -exec mkdir -p "$target/{}" \;)
  (cd "$WORK/feed" && find . -type f -print0 |
     xargs -0 -I{} dd if={} of="$target/{}" bs=1M conv=fsync status=none)
}

import_once() {  # a full setup into a fresh program folder
  export MIZUNARA_HOME="$WORK/home/"
  rm -rf "$MIZUNARA_HOME"
  mkdir -p "$MIZUNARA_HOME"
  "$CLI" jvlink --feed "$WORK/feed" --save "$WORK/home/JVCACHE" --key BENCH >/dev/null
  "$CLI" import --mode 11 >/dev/null 2>&1
}

copy_total=0
import_total=0
for round in 1 2 3; do
  start=$(now); copy_once; copy=$(since "$start")
  start=$(now); import_once; import=$(since "$start")
  printf 'round %d: copy with fsync %.2f s, full setup %.2f s\n' "$round" "$copy" "$import"
  copy_total=$(add "$copy_total" "$copy")
  import_total=$(add "$import_total" "$import")
done
awk -v i="$import_total" -v c="$copy_total" 'BEGIN { printf "full setup / copy with fsync: %.2f\n", i / c }'
