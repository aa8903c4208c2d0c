# SPDX-License-Identifier: MIT
# Starting a display server is not the same as its answering: an X server's
# lock and socket are there before it reads its first client, and a
# compositor's socket before it has its globals. These helpers hand a display
# on only once a real client has connected to it, and give up after a bounded
# wait, naming what did not come up.
# POSIX sh, sourced by the scripts and by tests/withdisplays.sh alike; the
# clients come from Debian's x11-utils (xdpyinfo) and wayland-utils
# (wayland-info).

# Seconds a server gets to answer its first client: far more than it needs,
# for a machine busy with builds.
SERVER_WAIT_SECONDS="${SERVER_WAIT_SECONDS:-30}"
# What is left of the current wait, in whole seconds; every try of a client
# is cut off there, so that a server that takes the connection but never
# answers it cannot stretch the wait.
WAIT_LEFT=0

# Prints a line on the standard error, after the name of the script.
server_notice() { printf '%s: %s\n' "${0##*/}" "$*" >&2; }

# wait_until PID COMMAND [ARGUMENT...]
# Runs COMMAND (a function or a program) every tenth of a second until it
# succeeds (status 0), the process PID is gone (2) or the wait has run out
# (1).
wait_until() {
    local pid="$1" deadline
    shift
    # A second more than asked for: the clock is read in whole seconds.
    deadline=$(($(date +%s) + SERVER_WAIT_SECONDS + 1))
    while kill -0 "$pid" 2>/dev/null; do
        WAIT_LEFT=$((deadline - $(date +%s)))
        [ "$WAIT_LEFT" -gt 0 ] || return 1
        "$@" && return 0
        sleep 0.1
    done
    return 2
}

# x_display_answers DISPLAY: an X client completes its handshake there.
x_display_answers() {
    timeout "$WAIT_LEFT" xdpyinfo -display "$1" >/dev/null 2>&1
}

# wayland_socket_answers RUNTIME_DIR SOCKET: a Wayland client connects there
# and gets the compositor's globals.
wayland_socket_answers() {
    XDG_RUNTIME_DIR="$1" WAYLAND_DISPLAY="$2" timeout "$WAIT_LEFT" wayland-info >/dev/null 2>&1
}

# own_x_display_answers NUMBER PID: the display's lock names the server PID
# (not one started elsewhere at the same moment) and it answers a client.
own_x_display_answers() {
    [ "$({ tr -d ' \n' <"/tmp/.X$1-lock"; } 2>/dev/null)" = "$2" ] && x_display_answers ":$1"
}

# start_own_xvfb FIRST LAST [ARGUMENT...]
# Starts an Xvfb on the first display from FIRST to LAST that is free and
# stays ours, and returns once it answers an X client, with OWN_XVFB_PID and
# OWN_XVFB_DISPLAY set; the caller stops it by that PID. A display that
# another server wins at the same moment is passed over. The further
# arguments go to Xvfb. Fails, with a line that says why, where no server
# answers.
start_own_xvfb() {
    local first="$1" last="$2" number log status
    shift 2
    OWN_XVFB_PID=""
    OWN_XVFB_DISPLAY=""
    log="$(mktemp)"
    for number in $(seq "$first" "$last"); do
        { [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; } && continue
        # Never reset: by default the server resets whenever its last client
        # leaves, and drops a client that connects meanwhile. The probe below
        # is such a last client, and so is the program's own look at the
        # socket before Qt connects; under load Qt's connection then came in
        # the middle of a reset and failed.
        Xvfb ":$number" -nolisten tcp -noreset "$@" >"$log" 2>&1 &
        OWN_XVFB_PID=$!
        status=0
        wait_until "$OWN_XVFB_PID" own_x_display_answers "$number" "$OWN_XVFB_PID" || status=$?
        if [ "$status" -eq 0 ]; then
            OWN_XVFB_DISPLAY=":$number"
            rm -f "$log"
            return 0
        fi
        if [ "$status" -eq 1 ]; then
            server_notice "Xvfb on :$number answered no X client within $SERVER_WAIT_SECONDS s"
            kill "$OWN_XVFB_PID" 2>/dev/null || true
            OWN_XVFB_PID=""
            cat "$log" >&2
            rm -f "$log"
            return 1
        fi
        # Gone: the display was won by another server, or could not be had.
        OWN_XVFB_PID=""
    done
    server_notice "no Xvfb could be started on any display from :$first to :$last"
    cat "$log" >&2
    rm -f "$log"
    return 1
}
