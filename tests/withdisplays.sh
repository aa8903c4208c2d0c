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
    if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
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
# An X display far above those that desktops and the other scripts take, so
# that none of them comes and goes under this one; the next one where a
# server is there already or does not come up.
display=""
for number in $(seq 200 250); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
    Xvfb ":$number" -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb_pid=$!
    # The display is ours once its lock names our server and its socket is
    # there; a server started at the same moment elsewhere may have won it.
    i=0
    while kill -0 "$xvfb_pid" 2>/dev/null && [ "$i" -lt 100 ]; do
        if [ -S "/tmp/.X11-unix/X$number" ] &&
            [ "$(tr -d ' \n' <"/tmp/.X$number-lock" 2>/dev/null)" = "$xvfb_pid" ]; then
            display=":$number"
            break 2
        fi
        i=$((i + 1))
        sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
done
if [ -z "$display" ]; then
    echo "withdisplays.sh: no Xvfb could be started" >&2
    exit 1
fi

i=0
while [ ! -S "$runtime/$socket" ]; do
    i=$((i + 1))
    if [ "$i" -gt 100 ] || ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "withdisplays.sh: Weston did not start" >&2
        cat "$runtime/weston.log" >&2
        exit 1
    fi
    sleep 0.1
done

status=0
# No session bus: the platforms would otherwise look for one.
env -u QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    DISPLAY="$display" XDG_SESSION_TYPE=wayland "$@" || status=$?
exit "$status"
