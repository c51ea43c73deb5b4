#!/usr/bin/env bash
# How fast the program reads its database, each figure as a ratio to a
# reference timed in the same run (runs alternated, medians taken), so that
# a busy machine does not change the ratios much:
#   - `card` of an 18-runner race in a fresh process, against `version`;
#   - a batch year without output files, in races per second, against the
#     races per second of the scoring alone (bench_scoring);
#   - the maintenance from scratch, in seconds, against the time the
#     scoring alone takes for the same number of races.
#
#   bench/reading_speed.sh HOME BIN [OTHER_BIN] [ROUNDS]
#
# HOME is a program folder with an imported and maintained database (for
# instance the demo's home/ with three sample years); it is only read: each
# build works in a program folder of its own whose DATA_PATH points at
# HOME/DATA. BIN is a build's bin/ folder (mizunara-cli and bench_scoring);
# OTHER_BIN, when given, is timed in the same rounds, e.g. the build before
# a change. ROUNDS (default 5) runs of each figure.
set -euo pipefail

if [ $# -lt 2 ]; then
  sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
HOME_DIR="$(realpath "$1")"
BINS=("$(realpath "$2")")
ROUNDS=5
if [ $# -ge 3 ]; then
  if [ -d "$3" ]; then BINS+=("$(realpath "$3")"); ROUNDS="${4:-5}"; else ROUNDS="$3"; fi
fi
SCORING="${BINS[0]}/bench_scoring"
[ -x "$SCORING" ] || { echo "no $SCORING (built with the tests)" >&2; exit 2; }

YEAR="$(ls "$HOME_DIR/DATA/RA" | sed -n 's/^\([0-9]\{4\}\)\.IDX$/\1/p' | tail -1)"
# An 18-runner race whose horses have run a lot: the last main race (11R)
# of the year with 18 runners, or else its last 18-runner race.
KEYS="$(for se in "$HOME_DIR/DATA/SE/$YEAR"????.DAT; do
  fold -b -w 555 "$se" | cut -b 12-27 | uniq -c | awk '$1 == 18 { print $2 }'
done | sort)"
KEY="$(awk 'substr($0, 15, 2) == "11"' <<<"$KEYS" | tail -1)"
[ -n "$KEY" ] || KEY="$(tail -1 <<<"$KEYS")"
[ -n "$KEY" ] || { echo "no 18-runner race in $YEAR" >&2; exit 2; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
home_of() {  # index → a program folder of its own
  local home="$WORK/home$1"
  if [ ! -d "$home" ]; then
    mkdir -p "$home/DATA"
    printf '[JVLINK]\r\nDATA_PATH=%s/DATA/\r\n' "$HOME_DIR" >"$home/Umayado.ini"
    cp "$HOME_DIR/DATA/BASETIME.DAT" "$HOME_DIR/DATA/LEVEL.DAT" "$home/DATA/"
  fi
  echo "$home"
}
now() { date +%s%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Microseconds per race of the scoring alone.
score_us() { "$SCORING" 500 | awk '/each further call/ { print $(NF - 1) }'; }

declare -A T
for ((r = 0; r < ROUNDS; ++r)); do
  for i in "${!BINS[@]}"; do
    cli="${BINS[$i]}/mizunara-cli"
    home="$(home_of "$i")"
    export MIZUNARA_HOME="$home"
    s=$(now); "$cli" version >/dev/null; e=$(now); T[$i.version]+="$(( (e - s) / 1000 )) "
    s=$(now); "$cli" card "$KEY" >/dev/null; e=$(now); T[$i.card]+="$(( (e - s) / 1000 )) "
    T[$i.score]+="$(score_us) "
    s=$(now); "$cli" --yes batch --from "${YEAR}0101" --to "${YEAR}1231" >"$WORK/batch.txt" 2>/dev/null; e=$(now)
    races="$(awk 'NR == 1 { print $3 }' "$WORK/batch.txt")"
    T[$i.batch]+="$(awk -v n="$races" -v t="$(( e - s ))" 'BEGIN { print n / (t / 1e9) }') "
    rm -f "$home/DATA/"BASETIME.* "$home/DATA/"LEVEL*
    s=$(now); "$cli" --yes maintenance >/dev/null 2>&1; e=$(now); T[$i.maintenance]+="$(( (e - s) / 1000 )) "
    cp "$HOME_DIR/DATA/BASETIME.DAT" "$HOME_DIR/DATA/LEVEL.DAT" "$home/DATA/"
    unset MIZUNARA_HOME
  done
done

echo "database: $HOME_DIR (batch year $YEAR, $races races; card $KEY), $ROUNDS rounds, medians"
for i in "${!BINS[@]}"; do
  m() { tr ' ' '\n' <<<"${T[$i.$1]}" | sed '/^$/d' | median; }
  version=$(m version); card=$(m card); score=$(m score); batch=$(m batch); maintenance=$(m maintenance)
  awk -v bin="${BINS[$i]}" -v v="$version" -v c="$card" -v s="$score" -v b="$batch" -v m="$maintenance" -v n="$races" 'BEGIN {
    printf "%s\n", bin
    printf "  card %.0f ms, version %.1f ms: %.1f times version\n", c / 1000, v / 1000, c / v
    printf "  batch %.0f races/s, scoring alone %.0f races/s: %.2f of the scoring rate\n", b, 1e6 / s, b * s / 1e6
    printf "  maintenance %.2f s: %.1f times the scoring of the year'"'"'s %d races\n", m / 1e6, m / (s * n), n
  }'
done
