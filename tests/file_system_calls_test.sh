#!/usr/bin/env bash
# Paths are Shift-JIS inside the program and UTF-8 on disk: every system
# call of the core goes through src/app/file_system.h, which converts them.
# A call that hands a path to the system directly works for ASCII folders
# and breaks Japanese ones, so it is named here.
#   file_system_calls_test.sh SOURCE_FOLDER
set -uo pipefail
src="$1/src"
found="$(grep -rnE --include='*.cpp' --include='*.h' \
  -e '(^|[^A-Za-z0-9_:.>])(std::)?(open|stat|lstat|access|unlink|rename|link|symlink|mkdir|rmdir|opendir|truncate|fopen|remove|realpath|chdir)\([^;]*c_str\(\)' \
  -e '(^|[^A-Za-z0-9_])::(open|stat|lstat|access|unlink|rename|link|symlink|mkdir|rmdir|opendir|truncate|fopen|remove|realpath|chdir)\([^;]*c_str\(\)' \
  -e '(^|[^A-Za-z0-9_:.>])(mkstemp|mkostemp|mkdtemp)\(' -e 'std::filesystem::' -e '(std::)?[io]?fstream[ (<]' \
  -e '(archive_read_open_filename|archive_write_open_filename|sqlite3_open(_v2)?)\([^;]*c_str\(\)' \
  "$src" | grep -v -e '^'"$src"'/app/file_system\.cpp:' -e '^'"$src"'/gui/' | grep -v 'FileSystemName(')"
if [ -n "$found" ]; then
  echo "paths handed to the system without app/file_system.h (fsys::..., FileSystemName):" >&2
  echo "$found" >&2
  exit 1
fi
echo "every path of the core reaches the system through app/file_system.h"
