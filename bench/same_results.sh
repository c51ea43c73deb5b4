#!/usr/bin/env bash
# Checks that two builds of mizunara-cli give the same bytes on one database:
# the race cards of some races, every prediction file of a batch year and
# the derived files of a maintenance run from scratch.
#
#   bench/same_results.sh BEFORE_CLI AFTER_CLI HOME [YEAR] [CARDS]
#
# HOME is a program folder with an imported and maintained database
# (HOME/DATA with BASETIME.DAT and LEVEL.DAT). It is only read: each build
# works in a program folder of its own whose DATA_PATH points at HOME/DATA
# and whose DATA/ holds a copy of the derived files. YEAR (default: the last
# year of the race index) is the batch year; CARDS (default 40) races of it,
# spread over the year, are shown with `card`. Prints the differences and
# exits 1 when there are any. KEEP=1 keeps the work folder.
set -euo pipefail

if [ $# -lt 3 ]; then
  sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
BEFORE="$(realpath "$1")"
AFTER="$(realpath "$2")"
HOME_DIR="$(realpath "$3")"
YEAR="${4:-}"
CARDS="${5:-40}"
if [ -z "$YEAR" ]; then
  YEAR="$(ls "$HOME_DIR/DATA/RA" | sed -n 's/^\([0-9]\{4\}\)\.IDX$/\1/p' | tail -1)"
fi
INDEX="$HOME_DIR/DATA/RA/$YEAR.IDX"
[ -f "$INDEX" ] || { echo "no race index $INDEX" >&2; exit 2; }

WORK="$(mktemp -d)"
[ -n "${KEEP:-}" ] && echo "work folder: $WORK" >&2 || trap 'rm -rf "$WORK"' EXIT

# Race keys spread over the year, JRA racecourses only (01-10).
mapfile -t ALL < <(fold -w 16 "$INDEX" | awk 'substr($0, 9, 2) + 0 >= 1 && substr($0, 9, 2) + 0 <= 10')
STEP=$(( ${#ALL[@]} / CARDS + 1 ))
KEYS=()
for ((i = 0; i < ${#ALL[@]}; i += STEP)); do KEYS+=("${ALL[$i]}"); done

run_build() {  # name, cli
  local name="$1" cli="$2" home="$WORK/$1"
  mkdir -p "$home/DATA"
  printf '[JVLINK]\r\nDATA_PATH=%s/DATA/\r\n' "$HOME_DIR" >"$home/Umayado.ini"
  cp "$HOME_DIR/DATA/BASETIME.DAT" "$HOME_DIR/DATA/LEVEL.DAT" "$home/DATA/"
  export MIZUNARA_HOME="$home"
  mkdir -p "$WORK/$name.out"
  for key in "${KEYS[@]}"; do
    "$cli" card "$key" >"$WORK/$name.out/card-$key.txt" 2>&1 || true
  done
  # What the runs print names the folder and the time taken: shown, not compared.
  "$cli" --yes batch --from "${YEAR}0101" --to "${YEAR}1231" -D -S -W -O -T 2>/dev/null | head -1 | sed "s/^/$name batch: /" || true
  # The maintenance from scratch: no derived files to start from.
  rm -f "$home/DATA/"BASETIME.* "$home/DATA/"LEVEL*
  "$cli" --yes maintenance 2>/dev/null | sed "s/^/$name maintenance: /" || true
  unset MIZUNARA_HOME
}

run_build before "$BEFORE"
run_build after "$AFTER"
echo "compared: ${#KEYS[@]} cards, the batch of $YEAR, the maintenance from scratch"
# The settings file names each folder's own output folders.
if diff -r -x Umayado.ini "$WORK/before" "$WORK/after" && diff -r "$WORK/before.out" "$WORK/after.out"; then
  echo "same bytes: $(find "$WORK/after" "$WORK/after.out" -type f | wc -l) files"
  exit 0
fi
exit 1
