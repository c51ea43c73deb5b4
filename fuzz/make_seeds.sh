#!/usr/bin/env bash
# Seed corpora of the fuzz targets, cut from a program folder that holds a
# sample world: its feed (JVFEED, written by `mizunara-cli sample`), the
# database a full setup made of it (DATA, with the KOL archive imported)
# and its settings files.
#   fuzz/make_seeds.sh WORLD OUT CAP
# writes OUT/<target>/<seed> for every target; CAP (bytes) bounds each file
# of a seed, rounded down to whole records (at least one).
set -euo pipefail
WORLD="$(cd "$1" && pwd)"; mkdir -p "$2"; OUT="$(cd "$2" && pwd)"; CAP="$3"
DATA="$WORLD/DATA"; FEED="$WORLD/JVFEED"
export LC_ALL=C

# take FILE LENGTH [CAP]: whole records of FILE up to CAP bytes.
take() {
  local file="$1" length="$2" cap="${3:-$CAP}" count
  count=$((cap / length)); [ "$count" -lt 1 ] && count=1
  head -c $((count * length)) "$file"
}
# entry RELATIVE LENGTH [CAP]: one file of a bundle (fuzz_support.h).
entry() {
  [ -f "$DATA/$1" ] || return 0
  printf '@@FILE %s\n' "$1"
  take "$DATA/$1" "$2" "${3:-$CAP}"
}
# lines FILE: whole lines of FILE up to CAP bytes (at least one).
lines() { awk -v cap="$CAP" '{ n += length($0) + 1; if (n > cap && NR > 1) exit; print }' "$1"; }
first() { ls "$@" 2>/dev/null | head -n "${N:-1}" || true; }
seed() { mkdir -p "$OUT/$1"; cat > "$OUT/$1/$2"; }

rm -rf "$OUT"; mkdir -p "$OUT"

# Settings files as the program leaves them.
cp "$WORLD/Umayado.ini" "$(mkdir -p "$OUT/settings"; echo "$OUT/settings/Umayado.ini")"
cp "$WORLD/jvlink.ini" "$OUT/settings/jvlink.ini"
# Every section of the program with values of each form (hexadecimal,
# signed, blanks, quotes), a comment, a line without "=" and a section
# header without its "]".
printf '[Window]\r\nTop=$10\r\nLeft=0x20\r\nWidth=-800\r\nHeight= 600 \r\nState=2\r\n[JVLINK]\r\nDATA_PATH=\r\nFirstFileTimeStamp=00000000000000\r\nLastFileTimeStamp=20241220170100\r\nCurrentFileTimeStamp=20241220170100\r\nCurrentFileNames=RACE/20241220170100.jvd,DIFF/20241220170100.jvd\r\n[InPut]\r\nKOL=1\r\nKOL_PATH="KOL/"\r\nFKEIBADO=1\r\nFKEIBADO_LOG=FKEIBADO.LOG\r\nDownload=1\r\n[OutPut]\r\nYOSO_PATH=TEXT/\r\nSNIPER_PATH=TEXT/\r\nWARS_PATH=TEXT/\r\nOVERS_PATH=TEXT/\r\nTF_EXT_PATH=TEXT/\r\nTF_EXT_TYPE=1\r\nTF_CSV_PATH=TEXT/\r\nTF_CSV_NAME=TARGET.CSV\r\n[WARS]\r\nPAD=1\r\nTanMin=15\r\nRenMin=50\r\nProportion=80\r\nSelect=3\r\n[Batch1]\r\nStart=20240101\r\nEnd=20241231\r\nD=1\r\nS=1\r\nW=0\r\nO=1\r\nT=1\r\nMaxMoneyB=10000\r\n[Batch2]\r\nD=1\r\n[RaceList]\r\nSort=2\r\n[DEBUG]\r\nPERSONLIST=1\r\nTARGET=1\r\nCOUNT=99\r\nBASETIME=1\r\n; comment\r\nbroken line\r\n[unterminated\r\n' | seed settings every_section.ini

# The FKEIBADO log, its beginning.
lines "$FEED/FKEIBADO/FKEIBADO.LOG" | seed fkeibado log

# Meetings: two JRA meetings and one file of other racecourses.
meetings=$( (ls "$DATA/RA" | grep -E '^[0-9]{8}\.DAT$' | head -n 2; ls "$DATA/RA" | grep -E '^[0-9]{6}\.DAT$' | head -n 1) || true)
for m in $meetings; do
  { entry "RA/$m" 1272; entry "SE/$m" 555 $((CAP * 4)); entry "HR/$m" 719; } | seed meetings "$m"
done
meeting=$(echo "$meetings" | head -n 1)

# Horses: each birth year's masters and indexes, with a meeting whose
# runners they may be.
for um in $(ls "$DATA/UM" | grep '\.DAT$' | head -n 3); do
  y="${um%.DAT}"
  { entry "UM/$y.DAT" 1609; entry "UM/$y.IDX" 16; entry "SE/$y.IDX" 26; entry "SK/$y.DAT" 208; entry "SK/$y.IDX" 16
    entry "RA/$meeting" 1272; entry "SE/$meeting" 555 $((CAP * 4))
    for hn in $(ls "$DATA/HN" 2>/dev/null | head -n 1); do entry "HN/$hn" 251; done
  } | seed horses "$y"
done

# Person masters.
{ entry KS.DAT 4173; entry CH.DAT 3862; entry BR.DAT 545; entry BN.DAT 477; } | seed persons masters

# Key listings: special registrations, race indexes and the schedule, with
# a meeting for the races under the keys.
{ for f in $(ls "$DATA/TK" 2>/dev/null | head -n 2); do entry "TK/$f" 21657 1; done
  for f in $(ls "$DATA/RA" | grep '\.IDX$'); do entry "RA/$f" 16; done
  for f in $(ls "$DATA/YS" 2>/dev/null | head -n 2); do entry "YS/$f" 382; done
  entry "RA/$meeting" 1272; entry "SE/$meeting" 555 $((CAP * 4))
} | seed keys listings

# Odds and votes of a meeting that has them, and a KOL file.
om=$(ls "$DATA/O1" 2>/dev/null | head -n 1 || true)
if [ -n "$om" ]; then
  { entry "RA/$om" 1272; entry "SE/$om" 555 $((CAP * 4)); entry "O1/$om" 962; entry "O2/$om" 2042
    entry "O3/$om" 2654; entry "O4/$om" 4031; } | seed odds announced
  { entry "RA/$om" 1272 1; entry "O1/$om" 962 1; entry "O5/$om" 12293 1; entry "O6/$om" 83285 1; } | seed odds announced-all
fi
# Vote counts are not kept by the import; a meeting's files are made of
# the feed's records.
h1=$(grep -a -h -m 1 '^H1' "$FEED"/*/*.jvd 2>/dev/null | head -n 1 || true)
if [ -n "$h1" ]; then
  key="${h1:11:16}"; vm="${key:0:4}${key:8:2}${key:10:2}.DAT"
  { printf '@@FILE H1/%s\n%s\n' "$vm" "$h1"
    h6=$(grep -a -h -m 1 "^H6.\{9\}$key" "$FEED"/*/*.jvd 2>/dev/null | head -n 1 || true)
    [ -n "$h6" ] && printf '@@FILE H6/%s\n%s\n' "$vm" "$h6"
  } | seed odds votes
fi
kol=$(ls "$DATA/KOL" 2>/dev/null | grep '\.DAT$' | head -n 1 || true)
[ -n "$kol" ] && { entry "KOL/$kol" 1504 $((CAP * 2)); } | seed odds kol

# Feed files for the local JV-Link and the import: the beginning of the
# first file of each data spec, and one record of every kind (those of
# more than 30000 bytes only when CAP allows).
for spec in $(ls "$FEED" | grep -E '^[A-Z]{4}$'); do
  f=$(ls "$FEED/$spec" | grep '\.jvd$' | head -n 1 || true)
  [ -n "$f" ] && lines "$FEED/$spec/$f" | seed jvlink "$spec"
done
for id in TK RA SE HR H1 H6 O1 O2 O3 O4 O5 O6 UM KS CH BR BN HN SK RC HC WH WE AV JC TC CC DM YS; do
  grep -a -h -m 1 "^$id" "$FEED"/*/*.jvd 2>/dev/null | head -n 1 | awk -v cap="$CAP" 'length($0) < (cap > 30000 ? cap : 30000)' || true
done | seed jvlink kinds
mkdir -p "$OUT/import"; cp "$OUT/jvlink/"* "$OUT/import/"

# KOL archives: the sample's own (-lh0-) when small enough, and its
# kol_ods.kd2 cut down and packed again with -lh5- and -lh7- compression.
mkdir -p "$OUT/kol_archive"
archive=$(ls "$FEED"/KOL/*.lzh "$FEED"/KOL/DONE/*.lzh 2>/dev/null | head -n 1 || true)
if [ -n "$archive" ]; then
  [ "$(stat -c %s "$archive")" -le $((CAP * 4)) ] && cp "$archive" "$OUT/kol_archive/lh0.lzh"
  if command -v lha >/dev/null; then
    tmp=$(mktemp -d)
    (cd "$tmp" && lha xq "$archive" >/dev/null 2>&1 && take kol_ods.kd2 1504 $((CAP * 2)) > cut.kd2 \
      && mv cut.kd2 kol_ods.kd2 && lha aq lh5.lzh kol_ods.kd2 >/dev/null 2>&1 \
      && lha ao7q lh7.lzh kol_ods.kd2 >/dev/null 2>&1) || true
    for m in lh5 lh7; do [ -f "$tmp/$m.lzh" ] && cp "$tmp/$m.lzh" "$OUT/kol_archive/$m.lzh"; done
    rm -rf "$tmp"
  fi
fi
