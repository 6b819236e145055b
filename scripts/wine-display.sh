#!/bin/sh
# Runs a command inside the X display xvfb-run made, with a window manager
# and a Wine server that belong to that display: a server started without a
# display leaves windows no driver can show, and without a window manager
# Wine waits on every window it unmaps. The caller sets WINEPREFIX and HOME.
#   xvfb-run -a scripts/wine-display.sh COMMAND...
set -u
# shellcheck source=scripts/wine-env.sh
. "$(dirname "$0")/wine-env.sh"
"$wineserver" -k 2>/dev/null || true
openbox >/dev/null 2>&1 &
wm=$!
# The command starts once openbox has taken the display, not while it is
# still starting: openbox then names its check window on the root window.
# Ten seconds at most.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  if ! kill -0 "$wm" 2>/dev/null || [ "$tries" -ge 100 ]; then
    echo "wine-display.sh: openbox did not take the display" >&2
    kill "$wm" 2>/dev/null || true
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.1
done
"$wine" wineboot -i >/dev/null 2>&1
"$@"
status=$?
"$wineserver" -k 2>/dev/null || true
kill "$wm" 2>/dev/null || true
exit "$status"
