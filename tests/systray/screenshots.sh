#!/usr/bin/env bash
# Screenshots of the tray program for build/artifacts: its icon in a Wine desktop's taskbar with the menu open
# (tray_menu.png), and the profile-name and sensitivity displays (tray_osd.png). Runs on a private Xvfb.
set -euo pipefail
. "$(dirname "$0")/../../scripts/lib.sh"
out=$VESK_BUILD/artifacts
mkdir -p "$out"
pidfile=$(mktemp)
n=$(vesk_start_xvfb "$pidfile")
export DISPLAY=:$n
cleanup() { kill "$(cat "$pidfile")" 2>/dev/null || true; rm -f "$pidfile"; }
trap cleanup EXIT
ctl() { wine "$VESK_DIST/devsimctl.exe" "$@" >/dev/null; }

ctl reset
ctl attach wireless
wine explorer /desktop=shell,1024x768 "$(vesk_winpath "$VESK_DIST/VeskDravSysTray.exe")" &
sleep 6
# The icon sits at the right end of the taskbar: a right click opens the menu there.
xdotool mousemove 1010 755 click 3
sleep 1
xdotool mousemove 900 664 # onto "Profile 2", away from the icon's tooltip
sleep 1
import -window root -crop 1024x768+0+0 "$out/tray_menu.png"
xdotool mousemove 300 300 click 1 # closes the menu
sleep 1
ctl event wireless dpi 1600 800
ctl event wireless profile
sleep 0.7
import -window root -crop 1024x768+0+0 "$out/tray_osd.png"
echo "$out/tray_menu.png $out/tray_osd.png"
