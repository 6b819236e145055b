#!/bin/sh
# CI: makes the Windows installer and zip (scripts/package-windows.sh) and
# tries the installer under Wine as a player would, in a Wine prefix and
# HOME of its own in a temporary folder, on a virtual display
# (scripts/wine-display.sh): a silent install; the installed files, the
# Start-menu shortcut, the Apps & features entry and LICENSE.txt; the zip
# holds them too; the installed dravik-cli.exe's --version and `show` on an
# example savegame; the editor started from its shortcut and ended with Esc; a
# silent uninstall, after which the program folder, the shortcut and the
# entry are gone. Then an install into a folder that holds a file of the
# player's: an uninstall while the editor runs fails and keeps what is
# needed to uninstall again; once the editor has ended the uninstaller
# leaves the player's file, and the folder with it.
# Every Wine step has a time limit; any failure fails the script.
set -eu
cd "$(dirname "$0")/.."
. ./scripts/wine-env.sh

# Inside the display.
if [ "${DRAVIK_IN_DISPLAY:-}" = 1 ]; then
  setup=$1 zip=$2 version=$3
  fail() {
    echo "check-windows-package.sh: $*" >&2
    exit 1
  }
  run() {  # SECONDS PROGRAM ARGUMENTS...: a Windows program, time-limited
    limit=$1
    shift
    timeout "$limit" "$wine" "$@"
  }
  key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dravik'
  drive=$WINEPREFIX/drive_c
  shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Dravik.lnk"
  installed="LICENSE.txt dravik-cli.exe dravik-cli.txt dravik.exe uninstall.exe"

  # The uninstaller copies itself to a temporary folder, starts that copy
  # and returns at once; the copy is done when the last Wine process ends.
  uninstall() {  # WINDOWS_FOLDER
    run 60 "$1\\uninstall.exe" /S || fail "the uninstaller failed ($?)"
    timeout 60 "$wineserver" -w || fail "the uninstaller did not end within 60 s"
  }
  start_editor() {  # PROGRAM ARGUMENTS...: until its window shows
    timeout 60 "$wine" "$@" &
    editor=$!
    window=
    for _ in $(seq 1 60); do
      window=$(xdotool search --name '^Dravik$' 2>/dev/null | head -n 1) || true
      [ -n "$window" ] && break
      sleep 0.5
    done
    [ -n "$window" ] || fail "the editor's window did not appear within 30 s"
    sleep 1
  }
  end_editor() {
    xdotool windowactivate --sync "$window" key Escape || fail "xdotool could not press Esc"
    status=0
    wait "$editor" || status=$?
    [ "$status" -eq 0 ] || fail "the editor ended with status $status (124: did not end)"
  }
  files_in() {  # UNIX_FOLDER: its file names, sorted, on one line
    [ -d "$1" ] || { echo "(no folder)"; return; }
    (cd "$1" && ls -A | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
  }

  run 120 "$setup" /S || fail "the silent install failed ($?)"
  program="$drive/Program Files/Dravik"
  [ -d "$program" ] || fail "no folder $program"
  [ "$(files_in "$program")" = "$installed" ] ||
    fail "the program folder holds '$(files_in "$program")', not '$installed'"
  [ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
  # The license, and the libraries inside the programs with theirs.
  for text in "MIT License" "Copyright (c) 2026 The Dravik developers" zlib mingw-w64 \
    winpthreads "GCC Runtime Library Exception"; do
    grep -Fq "$text" "$program/LICENSE.txt" || fail "LICENSE.txt does not name '$text'"
  done

  # The zip: the installed files under Dravik/, byte for byte.
  python3 - "$zip" "$program" <<'EOF' || fail "the zip does not hold the installed files"
import os, sys, zipfile
zip_path, program = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(zip_path) as z:
    names = sorted(z.namelist())
    expected = sorted("Dravik/" + name for name in os.listdir(program) if name != "uninstall.exe")
    if names != expected:
        sys.exit(f"zip: {names}, installed: {expected}")
    for name in names:
        with open(os.path.join(program, name[len("Dravik/"):]), "rb") as f:
            if z.read(name) != f.read():
                sys.exit(f"{name} differs from the installed file")
EOF

  # The Apps & features entry, as `reg query` lists it: NAME TYPE DATA.
  entry=$(run 60 reg query "$key") || fail "no uninstall entry $key"
  entry=$(printf '%s\n' "$entry" | tr -d '\r' |
    sed -n 's/^    \([A-Za-z]*\)    \(REG_[A-Z_]*\)    \(.*\)$/\1 \2 \3/p')
  dir='C:\Program Files\Dravik'
  for value in "DisplayName REG_SZ Dravik" "DisplayVersion REG_SZ $version" \
    "Publisher REG_SZ The Dravik developers" "DisplayIcon REG_SZ $dir\\dravik.exe,0" \
    "UninstallString REG_SZ \"$dir\\uninstall.exe\"" \
    "QuietUninstallString REG_SZ \"$dir\\uninstall.exe\" /S" \
    "NoModify REG_DWORD 0x1" "NoRepair REG_DWORD 0x1"; do
    printf '%s\n' "$entry" | grep -Fqx -- "$value" ||
      fail "the uninstall entry lacks '$value'; it holds:
$entry"
  done
  # The size in KiB of the four files, each rounded up.
  size=$(printf '%s\n' "$entry" | sed -n 's/^EstimatedSize REG_DWORD //p')
  bytes=$(cd "$program" && cat dravik.exe dravik-cli.exe dravik-cli.txt LICENSE.txt | wc -c)
  if [ -z "$size" ] || [ $((size)) -lt $((bytes / 1024)) ] || [ $((size)) -gt $((bytes / 1024 + 4)) ]; then
    fail "EstimatedSize is '$size' for $bytes bytes"
  fi

  cli="$dir\\dravik-cli.exe"
  out=$(run 60 "$cli" --version) || fail "dravik-cli.exe --version failed ($?)"
  [ "$out" = "Dravik $version" ] || fail "dravik-cli.exe --version printed '$out'"
  save='C:\Program Files\Fallout Tactics\core\user\save\Farsight.sav'
  out=$(run 60 "$cli" show "$save") || fail "dravik-cli.exe show failed ($?)"
  printf '%s\n' "$out" | grep -q '^Name: *Farsight$' ||
    fail "dravik-cli.exe show printed: $out"

  # The editor, from the shortcut: its picker appears, Esc ends it with
  # status 0 (start /wait passes the status on).
  start_editor start /wait 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Dravik.lnk'
  end_editor

  uninstall "$dir"
  [ ! -e "$program" ] || fail "the uninstaller left $program: $(files_in "$program")"
  [ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
  if run 60 reg query "$key" >/dev/null 2>&1; then fail "the uninstaller left $key"; fi

  # A folder of the player's choice that already holds a file of theirs.
  mine="$drive/Games/Dravik"
  mkdir -p "$mine"
  echo "my notes" >"$mine/notes.txt"
  run 120 "$setup" /S '/D=C:\Games\Dravik' || fail "the install into C:\\Games\\Dravik failed"
  [ "$(files_in "$mine")" = "LICENSE.txt dravik-cli.exe dravik-cli.txt dravik.exe notes.txt uninstall.exe" ] ||
    fail "C:\\Games\\Dravik holds '$(files_in "$mine")'"
  # While the editor runs its file cannot go: the uninstaller (run in
  # place, so its status counts) fails and keeps itself, the shortcut and
  # the entry, so that the player can uninstall again after closing it.
  start_editor 'C:\Games\Dravik\dravik.exe'
  status=0
  run 60 'C:\Games\Dravik\uninstall.exe' /S '_?=C:\Games\Dravik' || status=$?
  [ "$status" -eq 2 ] || fail "the uninstaller ended with status $status while the editor ran"
  [ "$(files_in "$mine")" = "dravik.exe notes.txt uninstall.exe" ] ||
    fail "with the editor running the uninstaller left '$(files_in "$mine")'"
  [ -e "$shortcut" ] || fail "with the editor running the uninstaller removed the shortcut"
  run 60 reg query "$key" >/dev/null 2>&1 ||
    fail "with the editor running the uninstaller removed $key"
  end_editor
  uninstall 'C:\Games\Dravik'
  [ "$(files_in "$mine")" = notes.txt ] ||
    fail "after the uninstall C:\\Games\\Dravik holds '$(files_in "$mine")', not notes.txt alone"
  [ ! -e "$shortcut" ] || fail "the second uninstall left the shortcut"
  if run 60 reg query "$key" >/dev/null 2>&1; then fail "the second uninstall left $key"; fi
  exit 0
fi

./scripts/install-deps.sh windows display
packages=$(./scripts/package-windows.sh)
version=$(sed -n 's/^project(Dravik VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
setup=$(printf '%s\n' "$packages" | sed -n 1p)
zip=$(printf '%s\n' "$packages" | sed -n 2p)
case "$setup" in
  */dravik-$version-setup.exe) ;;
  *) echo "unexpected installer name: $setup" >&2; exit 1 ;;
esac
case "$zip" in
  */dravik-$version-windows.zip) ;;
  *) echo "unexpected zip name: $zip" >&2; exit 1 ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/dravik-windows-package-XXXXXX")
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
mkdir -p "$HOME"
timeout 120 "$wine" wineboot -i >/dev/null 2>&1
"$wineserver" -k 2>/dev/null || true
# The example savegames where the editor first looks.
game="$WINEPREFIX/drive_c/Program Files/Fallout Tactics"
mkdir -p "$game"
cp -r "examples/Fallout Tactics/." "$game/"
DRAVIK_IN_DISPLAY=1 timeout 600 xvfb-run -a -s "-screen 0 1024x768x24" \
  ./scripts/wine-display.sh "$0" "$setup" "$zip" "$version"
echo "$(basename "$setup"): installed, run and uninstalled under Wine; $(basename "$zip") holds the same files"
