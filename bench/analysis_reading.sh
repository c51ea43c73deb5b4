#!/usr/bin/env bash
# How fast `mizunara-cli analysis` reads ANA.CSV, as a ratio to awk adding
# up the fields of the same file, timed in the same rounds (runs
# alternated, medians taken).
#
#   bench/analysis_reading.sh BIN [ROUNDS] [HOME]
#
# BIN is a build's bin/ folder; ROUNDS (default 5). HOME, when given, is a
# program folder with an ANA.CSV of a batch run over a range of days (for
# instance the demo's home/): the analysis then looks the odds of every
# bet up in its database.
# Without it, a file of 20,000 races of made-up bets (160,000 lines) is
# read, whose races the odds list does not find.
set -euo pipefail

if [ $# -lt 1 ]; then
  sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
CLI="$(realpath "$1")/mizunara-cli"
[ -x "$CLI" ] || { echo "no $CLI" >&2; exit 2; }
ROUNDS="${2:-5}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/home/DATA"
if [ $# -ge 3 ]; then
  SOURCE="$(realpath "$3")"
  [ -f "$SOURCE/ANA.CSV" ] || { echo "no $SOURCE/ANA.CSV" >&2; exit 2; }
  ln -s "$SOURCE/ANA.CSV" "$WORK/home/ANA.CSV"
  printf '[JVLINK]\r\nDATA_PATH=%s/DATA/\r\n' "$SOURCE" >"$WORK/home/Umayado.ini"
else
  awk 'BEGIN {
    srand(1); limit[1] = 18; limit[2] = 18; for (t = 3; t <= 7; ++t) limit[t] = 36; limit[8] = 72
    for (race = 0; race < 20000; ++race) {
      date = 20240101 + int(race / 36); code = 6010101 + race % 36
      for (t = 1; t <= 8; ++t) {
        line = sprintf("%8d,%08d,%d", date, code, t); p = 0.5
        for (n = 0; n < limit[t]; ++n) {
          p *= 0.8; paid = (rand() < p) ? int(100 + rand() * 5000) : 0
          line = line sprintf(",%d,%d,%d,%f,%d", n % 18 + 1, (n + 1) % 18 + 1, (n + 2) % 18 + 1, p, paid)
        }
        printf "%s\r\n", line
      }
    }
  }' >"$WORK/home/ANA.CSV"
fi
echo "ANA.CSV: $(wc -l <"$WORK/home/ANA.CSV") lines, $(du -Lh "$WORK/home/ANA.CSV" | cut -f1)"

now() { date +%s%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ours=()
reference=()
for ((i = 0; i < ROUNDS; ++i)); do
  start=$(now)
  MIZUNARA_HOME="$WORK/home" "$CLI" analysis --type 0 >/dev/null 2>&1
  ours+=($(( $(now) - start )))
  start=$(now)
  awk -F, '{ n += NF } END { print n }' "$WORK/home/ANA.CSV" >/dev/null
  reference+=($(( $(now) - start )))
done
a="$(printf '%s\n' "${ours[@]}" | median)"
b="$(printf '%s\n' "${reference[@]}" | median)"
awk -v a="$a" -v b="$b" 'BEGIN { printf "analysis %.2f s, awk over the fields %.2f s: ratio %.2f\n", a / 1e9, b / 1e9, a / b }'
