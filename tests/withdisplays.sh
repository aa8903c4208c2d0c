#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command inside a Wayland session of its own that also has an X
# display, as a desktop with XWayland has: a headless Weston and an Xvfb,
# each started here and stopped by its PID when the command ends.
#   withdisplays.sh COMMAND [ARGUMENT...]
set -eu

runtime="$(mktemp -d)"
chmod 700 "$runtime"
weston_pid=""
xvfb_pid=""
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

for tool in weston Xvfb; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "withdisplays.sh: $tool is missing (Debian packages weston and xvfb)" >&2
        exit 1
    fi
done

socket="validador-$$"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" \
    --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$runtime/display" >/dev/null 2>&1 &
xvfb_pid=$!

i=0
while [ ! -S "$runtime/$socket" ] || [ ! -s "$runtime/display" ]; do
    i=$((i + 1))
    if [ "$i" -gt 100 ]; then
        echo "withdisplays.sh: Weston or Xvfb did not start" >&2
        cat "$runtime/weston.log" >&2
        exit 1
    fi
    sleep 0.1
done

status=0
# No session bus: the platforms would otherwise look for one.
env -u QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    DISPLAY=":$(cat "$runtime/display")" XDG_SESSION_TYPE=wayland "$@" || status=$?
exit "$status"
