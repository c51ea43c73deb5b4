#!/usr/bin/env bash
# Installs a build into a prefix named in Japanese and checks what a user
# gets: both programs in lib/mizunara (their program folder), linked from
# bin, the desktop entry pointing at the program, its icon, the manual.
#   install_test.sh BUILD_FOLDER CMAKE
set -euo pipefail
build="$1"
cmake="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
prefix="$root/ミズナラ"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for program in mizunara mizunara-cli; do
  [ -x "$prefix/lib/mizunara/$program" ] || fail "no $program in lib/mizunara"
  [ "$(readlink -f "$prefix/bin/$program")" = "$(readlink -f "$prefix/lib/mizunara/$program")" ] ||
    fail "bin/$program does not lead to lib/mizunara/$program"
done
desktop="$prefix/share/applications/mizunara.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx "Exec=\"$prefix/lib/mizunara/mizunara\"" "$desktop" || fail "Exec does not name the program: $(grep Exec "$desktop")"
grep -qx 'Icon=mizunara' "$desktop" || fail "no icon in the desktop entry"
grep -qx 'Type=Application' "$desktop" || fail "not an application entry"
[ -f "$prefix/share/icons/hicolor/scalable/apps/mizunara.svg" ] || fail "no icon"
grep -q '一括予想' "$prefix/share/doc/mizunara/manual.html" || fail "no manual"

# Started through its link, the command line keeps its files beside the
# installed programs.
out="$(env -u MIZUNARA_HOME "$prefix/bin/mizunara-cli" settings OutPut YOSO_PATH "$prefix/予想/")"
[ -f "$prefix/lib/mizunara/Umayado.ini" ] || fail "the settings file is not in the program folder: $out"
echo "install test passed"
