#!/bin/sh
# Starts the Windows build's dravik.exe under Wine on a virtual display, with
# the example savegames in its default game folder: the picker must appear;
# three tabs reach the list, Home picks the first savegame and Enter opens
# its sheet; Ctrl+Tab shows the next page; back on the first, OK with an
# emptied number shows why it is refused; Esc closes the sheet; Shift+Tab
# and Space open the About box, Esc closes it; Tab to Change... opens the
# folder browser, Esc cancels it; Esc then ends the program with status 0.
# Pictures of the picker, the sheet, the About box and the browser go to
# the folder given (default build/windows/screens), to be looked at. Then,
# in the same prefix, the screen is set to 150 % and to 200 % (LogPixels
# 144 and 192) and dravik.exe started again each time: the
# picker and the sheet of its first savegame must appear, and their
# pictures go there too (picker-144.png, sheet-144.png, picker-192.png,
# sheet-192.png), each of the window alone. Wine gets a prefix and HOME of
# its own in a temporary folder.
set -eu
cd "$(dirname "$0")/.."
exe=build/windows/app/dravik.exe
shots=$(realpath -m "${1:-build/windows/screens}")
. ./scripts/wine-env.sh

# Inside the display.
if [ "${DRAVIK_IN_DISPLAY:-}" = 1 ]; then
  wait_for() {  # a window whose name matches $1, for up to 30 seconds
    for _ in $(seq 1 60); do
      found=$(xdotool search --name "$1" 2>/dev/null | head -n 1) || true
      [ -n "$found" ] && return 0
      sleep 0.5
    done
    echo "no window named $1 appeared" >&2
    return 1
  }
  # Waits for dravik.exe to end after the Esc that closed the picker.
  ended() {
    for _ in $(seq 1 20); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.5
    done
    if kill -0 "$pid" 2>/dev/null; then
      echo "dravik.exe did not end after Esc" >&2
      kill "$pid"
      exit 1
    fi
    wait "$pid" || { echo "dravik.exe ended with status $?" >&2; exit 1; }
  }
  window_picture() {  # the window named $1, alone, into $2
    # A busy X server may refuse a grab for a moment ("Resource temporarily
    # unavailable"); try again before calling the run a failure.
    for _ in 1 2 3; do
      import -window "$(xdotool search --name "$1" | head -n 1)" "$2" && return 0
      sleep 1
    done
    return 1
  }
  # At 150 % or 200 %: the picker and the sheet of the first savegame,
  # each window alone in its picture, then Esc twice.
  if [ -n "${DRAVIK_DPI:-}" ]; then
    dpi=$DRAVIK_DPI
    "$wine" "$exe" &
    pid=$!
    status=0
    if wait_for '^Dravik$'; then
      sleep 1
      window_picture '^Dravik$' "$shots/picker-$dpi.png"
      xdotool key --delay 100 Tab Tab Tab Down Return
      if wait_for '\.sav'; then
        sleep 1
        window_picture '\.sav' "$shots/sheet-$dpi.png"
        xdotool key Escape
        sleep 1
      else
        status=1
      fi
      xdotool key Escape
    else
      status=1
    fi
    ended
    exit "$status"
  fi
  "$wine" "$exe" &
  pid=$!
  status=0
  if wait_for '^Dravik$'; then
    sleep 1
    import -window root "$shots/picker.png"
    xdotool key --delay 100 Tab Tab Tab Home Return
    if wait_for '\.sav'; then
      sleep 1
      import -window root "$shots/sheet.png"
      xdotool key ctrl+Tab
      sleep 1
      import -window root "$shots/sheet-page2.png"
      # Back on the first page, an emptied Age is refused by OK: the
      # message box (captioned with the program's name) says why.
      xdotool key --delay 100 ctrl+shift+Tab Tab BackSpace Return
      if wait_for '^dravik$'; then
        sleep 1
        import -window root "$shots/refused.png"
        xdotool key Return
        sleep 1
      else
        status=1
      fi
      xdotool key Escape
      sleep 1
    else
      status=1
    fi
    xdotool key --delay 100 shift+Tab space
    if wait_for '^About Dravik$'; then
      sleep 1
      import -window root "$shots/about.png"
      xdotool key Escape
      sleep 1
    else
      status=1
    fi
    # From About, three tabs reach Change...: the folder browser opens at
    # the game folder; Esc cancels it.
    xdotool key --delay 100 Tab Tab Tab space
    if wait_for '^Browse for Folder$'; then
      sleep 1
      import -window root "$shots/folder.png"
      xdotool key Escape
      sleep 1
    else
      status=1
    fi
    xdotool search --name '^Dravik$' windowactivate --sync key Escape 2>/dev/null ||
      xdotool key Escape
  else
    status=1
  fi
  ended
  exit "$status"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/dravik-wine-gui-XXXXXX")
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
mkdir -p "$HOME" "$shots"
"$wine" wineboot -i >/dev/null 2>&1
"$wineserver" -k 2>/dev/null || true
game="$WINEPREFIX/drive_c/Program Files/Fallout Tactics"
mkdir -p "$game"
cp -r "examples/Fallout Tactics/." "$game/"
# Room for the sheet at 200 %.
DRAVIK_IN_DISPLAY=1 xvfb-run -a -s "-screen 0 1600x1200x24" \
  ./scripts/wine-display.sh "$0" "$shots"
# The same prefix at 150 % and 200 %, each in a display of its own: started
# again in the display of an earlier run, the picker was seen to end at
# once, unshown.
for dpi in 144 192; do
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$dpi" /f >/dev/null 2>&1
  DRAVIK_IN_DISPLAY=1 DRAVIK_DPI=$dpi xvfb-run -a -s "-screen 0 1600x1200x24" \
    ./scripts/wine-display.sh "$0" "$shots"
done
echo "dravik.exe ran under Wine; pictures in $shots"
