#!/bin/sh
# Checks that the editor's toolkit-independent sources stay clear of
# <windows.h>, which may come before them on Windows. The dialog layer's
# backends are left out (ui/win32/ is written against those very macros,
# ui/qt/ never sees them), and so is the picture maker (res/art/):
#  1. No identifier in ui/, app/, editor/ or res/ (comments, strings and
#     #include lines aside) is a macro of the Windows headers. A macro
#     rewrites a name in any namespace, and one that compiles anyway (AppendMenu
#     becomes AppendMenuW) splits a name between files that see <windows.h>
#     and files that do not.
#  2. Every .cpp there compiles syntax-only with mingw-w64 and <windows.h>
#     included first, with no toolkit's headers on the include path: the
#     layer's interface, the pages and the application name no Qt type.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh windows

cxx=x86_64-w64-mingw32-g++-posix
work=$(mktemp -d "${TMPDIR:-/tmp}/dravik-windows-gui-XXXXXX")
trap 'rm -rf "$work"' EXIT
folders="ui app editor res"
# The sources checked: everything there but the backends and the art tool.
sources() {
  find $folders \( -path ui/qt -o -path ui/win32 -o -path res/art \) -prune -o \
    \( -name "$1" -print \) | sort
}

macro_names() {
  sed -n 's/^#define \([A-Za-z_][A-Za-z0-9_]*\).*/\1/p' | sort -u
}

# The macros the Windows headers add to those of the C++ library.
printf '#include <windows.h>\n#include <commctrl.h>\n#include <prsht.h>\n#include <shlobj.h>\n' |
  "$cxx" -std=c++20 -x c++ -dM -E - | macro_names >"$work/windows-macros"
printf '#include <bits/stdc++.h>\n' |
  "$cxx" -std=c++20 -x c++ -dM -E - | macro_names >"$work/std-macros"
comm -23 "$work/windows-macros" "$work/std-macros" >"$work/forbidden"

# Our identifiers: comments gone (the preprocessor's own reading), then
# #include lines and string and character literals.
for file in $(sources '*.h') $(sources '*.cpp'); do
  "$cxx" -std=c++20 -w -fpreprocessed -dD -E -P "$file" |
    sed -e '/^[[:space:]]*#[[:space:]]*include/d' \
      -e 's/"\([^"\\]\|\\.\)*"/""/g' -e "s/'\\([^'\\\\]\\|\\\\.\\)*'/''/g" |
    grep -oE '[A-Za-z_][A-Za-z0-9_]*' || true
done | sort -u >"$work/ours"

status=0
clashes=$(comm -12 "$work/forbidden" "$work/ours")
if [ -n "$clashes" ]; then
  echo "names the Windows headers define as macros:" >&2
  for name in $clashes; do
    grep -rnw --include='*.h' --include='*.cpp' "$name" $folders >&2 || true
  done
  status=1
fi

# The generated version header, as CMake would make it.
mkdir -p "$work/generated/dravik"
version=$(sed -n 's/^project(Dravik VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
sed "s/@PROJECT_VERSION@/$version/" cmake/Version.h.in >"$work/generated/dravik/Version.h"

jobs=$(nproc)
if ! sources '*.cpp' | xargs -P "$jobs" -n 1 \
  "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -include windows.h \
  -I. -I"$work/generated"; then
  echo "the GUI sources do not compile after <windows.h>" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "the GUI sources compile after <windows.h>"
exit "$status"
