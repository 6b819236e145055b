#!/bin/sh
# Runs a command inside the X display xvfb-run made, with a window manager
# and a Wine server that belong to that display: a server started without a
# display leaves windows no driver can show, and without a window manager
# Wine waits on every window it unmaps. The caller sets WINEPREFIX and HOME.
#   xvfb-run -a scripts/wine-display.sh COMMAND...
set -u
wineserver=/usr/lib/wine/wineserver
"$wineserver" -k 2>/dev/null || true
openbox >/dev/null 2>&1 &
wm=$!
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
"$@"
status=$?
"$wineserver" -k 2>/dev/null || true
kill "$wm" 2>/dev/null || true
exit "$status"
