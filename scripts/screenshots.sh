#!/bin/sh
# Runs the real Dravik on a virtual X display (Xvfb) under a window manager
# (openbox) on Qt's xcb platform, drives it with keys as a user would, and
# saves the README's pictures: picker.png, tab-stats.png, tab-skills.png,
# tab-kills.png, tab-resistances.png and about.png, in docs/screenshots/ or
# the folder given.
#   scripts/screenshots.sh [OUTPUT_FOLDER]
# It fails when a window does not show, when a key does not reach the window
# that should have the focus, when the program does not end when the picker
# is closed, or when the program leaves any new file in its home folder: the
# home starts with the sample game folder only, and after "Change..." is
# cancelled and a savegame is opened and saved with OK, the savegame is the
# only file that may have changed. On the way, a save refused in a message
# box (another program changed the savegame) must leave the keys with the
# picker once the box and the sheet have closed; and a key typed after a
# click on Apply must land in the field the player was in (Age), not in the
# name, which dravik-cli then reads back from the saved savegame.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh editor display
build=${BUILD_DIR:-build/dev}
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset dev >/dev/null
fi
cmake --build "$build" --target dravik dravik-cli
out=${1:-docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
program=$(pwd)/$build/app/dravik
cli=$(pwd)/$build/cli/dravik-cli

work=$(mktemp -d)
xvfb=""
wm=""
app=""
cleanup() {
  for pid in $app $wm $xvfb; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

fail() {
  echo "screenshots: $*" >&2
  [ -n "$app" ] && import -window root "$work/failure.png" 2>/dev/null &&
    cp "$work/failure.png" "$out/failure.png" && echo "screenshots: screen saved in $out/failure.png" >&2
  exit 1
}

# The program's home: the sample game folder in a Wine prefix, where the
# picker looks first, and nothing else.
home=$work/home
game="$home/.wine/drive_c/Program Files/Fallout Tactics"
mkdir -p "$(dirname "$game")"
cp -r "examples/Fallout Tactics" "$game"
(cd "$home" && find . | sort) >"$work/before"

# The display and the window manager (which keeps its own files elsewhere).
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=:$(cat "$work/display")
export DISPLAY
mkdir -p "$work/wm"
HOME=$work/wm openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

# Waits until the active window's title is $1 (a grep pattern).
active() {
  for _ in $(seq 100); do
    name=$(xdotool getactivewindow getwindowname 2>/dev/null || true)
    if printf '%s\n' "$name" | grep -q -- "$1"; then
      sleep 0.3  # let the window finish painting
      return 0
    fi
    sleep 0.1
  done
  fail "the active window is '$name', not '$1'"
}

# Presses keys in the active window, as a user at the keyboard.
keys() {
  xdotool key --delay 60 "$@"
  sleep 0.2
}

shoot() {
  import -window "$(xdotool getactivewindow)" -frame "$out/$1.png" || fail "cannot save $1.png"
  echo "wrote $out/$1.png"
}

env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
  -u QT_QPA_PLATFORMTHEME -u QT_SCALE_FACTOR HOME="$home" QT_QPA_PLATFORM=xcb \
  "$program" >"$work/dravik.log" 2>&1 &
app=$!

# The picker: focus starts on "Open"; three tabs reach the list, which
# shows the focus on its first savegame, and Home picks it.
active '^Dravik$'
keys Tab Tab Tab Home
shoot picker

# Enter opens the savegame; Ctrl+Tab walks the four pages.
keys Return
active 'Fallout Tactics.*\.sav$'
shoot tab-stats
keys ctrl+Tab
shoot tab-skills
keys ctrl+Tab
shoot tab-kills
keys ctrl+Tab
shoot tab-resistances
# Esc cancels the sheet; the keys that follow must reach the picker at once.
keys Escape
active '^Dravik$'

# Shift+Tab from the list reaches "About...".
keys shift+Tab space
active '^About Dravik$'
shoot about
keys Return
active '^Dravik$'

# "Change..." (three tabs from "About...") cancelled.
keys Tab Tab Tab space
active '^Browse For Folder$'
keys Escape
active '^Dravik$'

# Back on the list: the savegame opened again, changed by another program
# meanwhile, so OK is refused in a message box; the sheet stays open for
# another try, Esc closes it, and then the picker must have the keys again.
keys shift+Tab shift+Tab Return
active 'Fallout Tactics.*\.sav$'
savegame=$(find "$game" -name "$(xdotool getactivewindow getwindowname | sed 's|.*/||')")
printf 'changed' >>"$savegame"
keys Return
active '^dravik$'
keys Return
active 'Fallout Tactics.*\.sav$'
keys Escape
active '^Dravik$'

# The name and age in a savegame, as dravik-cli reads them.
name_of() {
  "$cli" show "$1" --json | sed -n 's/^  "name": "\(.*\)",$/\1/p'
}
age_of() {
  "$cli" show "$1" --json | sed -n 's/^    "age": \([0-9-]*\),$/\1/p'
}

# Opened once more (read afresh): Tab from the name to Age, 41 typed there,
# a click on Apply, then 7 typed. Apply saves 41 and gives the focus back to
# Age with its text selected, so OK saves the age 7 and the name as it was.
keys Return
active 'Fallout Tactics.*\.sav$'
keys Tab 4 1
# Apply is the sheet's last button, in its bottom right corner: 7 dialog
# units in from each edge, 50 by 14 units. 51 and 25 pixels in from the
# corner lie on it for any dialog unit from 1.2 to 3.5 pixels (the dialog
# font's are about 1.6 by 1.8 at 96 DPI).
sheet=$(xdotool getactivewindow)
eval "$(xdotool getwindowgeometry --shell "$sheet")"
xdotool mousemove --window "$sheet" $((WIDTH - 51)) $((HEIGHT - 25)) click 1
sleep 0.5
[ "$(age_of "$savegame")" = 41 ] || fail "a click on Apply did not save the age 41"
named=$(name_of "$savegame")
keys 7 Return
active '^Dravik$'
[ "$(name_of "$savegame")" = "$named" ] ||
  fail "the key typed after Apply changed the name to '$(name_of "$savegame")'"
[ "$(age_of "$savegame")" = 7 ] ||
  fail "the key typed after Apply did not reach Age: it is $(age_of "$savegame")"

# Esc closes the picker and ends the program.
keys Escape
for _ in $(seq 50); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "the program did not end when the picker closed"
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/dravik.log")"

(cd "$home" && find . | sort) >"$work/after"
if ! diff "$work/before" "$work/after" >&2; then
  fail "the program left files in its home folder"
fi
echo "screenshots: every window showed, and the home folder holds only what it held"
