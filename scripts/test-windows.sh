#!/bin/sh
# CI: cross-builds the core, dravik-cli, the editor and their tests for
# Windows, runs the tests under Wine (the GUI tests on a virtual display,
# scripts/wine-display.sh), starts dravik.exe and drives it through the
# picker and a sheet (scripts/smoke-windows-gui.sh), then checks
# dravik-cli.exe against the Linux build: the
# same `show` output for the example savegames (the file field aside), and a
# savegame that dravik-cli.exe set reads back on Linux as the same character
# as the Linux set makes. Wine gets a prefix (and HOME) of its own in a
# temporary folder. First, the editor's sources must keep clear of the
# macros of <windows.h>: scripts/check-windows-gui.sh.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh editor windows display
./scripts/check-windows-gui.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/dravik-windows-XXXXXX")
. ./scripts/wine-env.sh
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
# The prefix is thrown away afterwards: tests may write to its registry.
export DRAVIK_TEST_THROWAWAY_REGISTRY=1
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$HOME"
"$wine" wineboot -i >/dev/null 2>&1

cmake --preset windows >/dev/null
cmake --build --preset windows
ctest --preset windows -LE gui
# The Wine server of the GUI tests must start inside their display. The GUI
# tests run at 100 %, then, in the same prefix and display, the scale test
# again at 150 % and 200 % (a program reads LogPixels when it starts).
# Under Wine a test program's very first dialog was once refused outright
# (CreateDialogIndirectParam returned no window; the same program passed in
# every other run, here and on its own): a GUI test that fails runs once
# more, so only a failure seen twice fails the run.
"$wineserver" -k 2>/dev/null || true
xvfb-run -a -s "-screen 0 1600x1200x24" ./scripts/wine-display.sh sh -c '
  set -e
  . ./scripts/wine-env.sh
  ctest --preset windows -L gui --repeat until-pass:2
  for dpi in 144 192 96; do
    "$wine" reg add "HKCU\\Control Panel\\Desktop" /v LogPixels \
      /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    [ "$dpi" = 96 ] || ctest --preset windows -R "^app_scale_test\$" --output-on-failure
  done'
# The keyed run's pictures stay in the build folder, at 96, 144 and 192 DPI.
./scripts/smoke-windows-gui.sh build/windows/screens

cmake --preset dev >/dev/null
cmake --build --preset dev --target dravik-cli
linux=build/dev/cli/dravik-cli
exe=build/windows/cli/dravik-cli.exe

# Z:\ is the Linux root under Wine: a drive letter and backslashes.
windows_path() {
  printf 'Z:%s' "$(realpath "$1")" | tr / '\\'
}
without_file() {
  grep -v -e '^Savegame: ' -e '^  "file": '
}

status=0
for save in "examples/Fallout Tactics/core/user/save/"*.sav; do
  for json in "" --json; do
    "$linux" show "$save" $json | without_file >"$work/linux.txt"
    "$wine" "$exe" show "$(windows_path "$save")" $json | without_file >"$work/windows.txt"
    if ! cmp -s "$work/linux.txt" "$work/windows.txt"; then
      echo "show $json differs between Linux and Windows for $save:" >&2
      diff "$work/linux.txt" "$work/windows.txt" >&2 || true
      status=1
    fi
  done
done

# The same change saved by each build; forward slashes on the Windows side.
changes="name=Wine stats.agility=9 skills.small_guns.value=77 skills.doctor.tagged=true
  traits.kamikaze=true perks.divine_favor=2 kills.deathclaw=13 damage.fire.resistance=-4"
save="examples/Fallout Tactics/core/user/save/Farsight.sav"
cp "$save" "$work/linux.sav"
cp "$save" "$work/windows.sav"
# shellcheck disable=SC2086
"$linux" set "$work/linux.sav" $changes
# shellcheck disable=SC2086
"$wine" "$exe" set "Z:$work/windows.sav" $changes
# The files' bytes may differ (the Linux build compresses the world with
# libdeflate, the Windows one with zlib); the character must not.
"$linux" show "$work/linux.sav" --json | without_file >"$work/linux.txt"
"$linux" show "$work/windows.sav" --json | without_file >"$work/windows.txt"
if ! cmp -s "$work/linux.txt" "$work/windows.txt"; then
  echo "the savegame dravik-cli.exe set reads back differently:" >&2
  diff "$work/linux.txt" "$work/windows.txt" >&2 || true
  status=1
fi
[ "$status" -eq 0 ] && echo "dravik-cli.exe under Wine agrees with the Linux build"
exit "$status"
