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
OWN_XVFB_PID=""
cleanup() {
    if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; fi
    if [ -n "$OWN_XVFB_PID" ]; then kill "$OWN_XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$runtime"
}
trap cleanup EXIT

# The waits for the servers to answer their first clients.
. "$(dirname "$0")/../scripts/displayservers.sh"

for tool in weston:weston Xvfb:xvfb xdpyinfo:x11-utils wayland-info:wayland-utils; do
    if ! command -v "${tool%%:*}" >/dev/null 2>&1; then
        echo "withdisplays.sh: ${tool%%:*} is missing (Debian package ${tool#*:})" >&2
        exit 1
    fi
done

socket="validador-$$"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" \
    --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
# An X display far above those that desktops and the other scripts take, so
# that none of them comes and goes under this one.
start_own_xvfb 200 250 -screen 0 1280x1024x24 || exit 1

status=0
wait_until "$weston_pid" wayland_socket_answers "$runtime" "$socket" || status=$?
if [ "$status" -ne 0 ]; then
    if [ "$status" -eq 1 ]; then
        echo "withdisplays.sh: Weston's socket $socket answered no Wayland client within $SERVER_WAIT_SECONDS s" >&2
    else
        echo "withdisplays.sh: Weston stopped before its socket $socket answered a Wayland client" >&2
    fi
    cat "$runtime/weston.log" >&2
    exit 1
fi

status=0
# No session bus: the platforms would otherwise look for one.
env -u QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    DISPLAY="$OWN_XVFB_DISPLAY" XDG_SESSION_TYPE=wayland "$@" || status=$?
exit "$status"
