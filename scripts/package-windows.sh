#!/bin/sh
# Cross-builds the Windows release (preset windows-release) and makes, from
# the same four files (dravik.exe, dravik-cli.exe, the manual as text and
# LICENSE.txt),
# the installer build/windows-release/dravik-<version>-setup.exe
# (packaging/windows/dravik.nsi) and the portable
# build/windows-release/dravik-<version>-windows.zip. Prints both paths, the
# installer's first.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh windows
cmake --preset windows-release >/dev/null
cmake --build --preset windows-release >&2

build=build/windows-release
cached() {  # the value of a variable in the build's CMake cache
  sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
# project(Dravik VERSION ...), as the programs' --version gives it.
version=$(cached CMAKE_PROJECT_VERSION)
[ -n "$version" ] || { echo "no project version in $build/CMakeCache.txt" >&2; exit 1; }
strip=$(cached CMAKE_STRIP)

stage=$build/package/Dravik
rm -rf "$build/package"
mkdir -p "$stage"
"$strip" -o "$stage/dravik.exe" "$build/app/dravik.exe"
"$strip" -o "$stage/dravik-cli.exe" "$build/cli/dravik-cli.exe"
# The manual page as plain ASCII text with Windows line ends, for Notepad:
# no bold or underline by overstriking, no hyphenation.
LC_ALL=C.UTF-8 groff -man -Tascii -P-cbou -rHY=0 cli/dravik-cli.1 >"$build/package/manual"
sed 's/$/\r/' "$build/package/manual" >"$stage/dravik-cli.txt"
# Dravik's license, then the libraries linked into the programs and theirs.
cat LICENSE packaging/windows/third-party.txt | sed 's/$/\r/' >"$stage/LICENSE.txt"

setup=$build/dravik-$version-setup.exe
zip=$build/dravik-$version-windows.zip
rm -f "$setup" "$zip"
makensis -V2 -WX \
  -DVERSION="$version" \
  -DVERSION_QUAD="$(printf '%s.0.0.0' "$version" | cut -d. -f1-4)" \
  -DSTAGE="$(realpath "$stage")" \
  -DICON="$(realpath "$build/res/win32/dravik.ico")" \
  -DOUTFILE="$(realpath -m "$setup")" \
  packaging/windows/dravik.nsi >&2

# The zip: the same files, under a folder Dravik.
python3 - "$stage" "$zip" <<'EOF'
import os, sys, zipfile
folder, out = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name in sorted(os.listdir(folder)):
        z.write(os.path.join(folder, name), "Dravik/" + name)
EOF
printf '%s\n' "$PWD/$setup" "$PWD/$zip"
