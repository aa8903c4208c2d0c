# SPDX-License-Identifier: MIT
# Shared by postgres.sh and postgres-bench.sh: PostgreSQL installed where
# missing, the extension built, and a throwaway server of the script's own.
# Sourced after common.sh, never run on its own.

PG_MAJOR=15

# Installs the server and its development files where missing. Debian's
# package starts a cluster of its own when it is installed; that one is
# never used here, and one that this install started is stopped again.
pg_install() {
    local installed=yes
    dpkg-query -W -f='${Status}\n' "postgresql-$PG_MAJOR" 2>/dev/null | grep -q '^install ok installed$' ||
        installed=no
    ensure_packages "${BUILD_PACKAGES[@]}" "postgresql-$PG_MAJOR" "postgresql-server-dev-$PG_MAJOR" libpq-dev \
        gettext locales "$@"
    if [ "$installed" = no ] && command -v pg_lsclusters >/dev/null 2>&1; then
        if pg_lsclusters -h 2>/dev/null |
            awk -v v="$PG_MAJOR" '$1 == v && $2 == "main" && $4 == "online"' | grep -q .; then
            log "Stopping the cluster that installing postgresql-$PG_MAJOR started"
            pg_ctlcluster "$PG_MAJOR" main stop || true
        fi
    fi
    PG_CONFIG="/usr/lib/postgresql/$PG_MAJOR/bin/pg_config"
    [ -x "$PG_CONFIG" ] || PG_CONFIG="$(command -v pg_config)"
    PG_BINDIR="$("$PG_CONFIG" --bindir)"
}

# The English locale that the tests set lc_messages to, generated where the
# system lacks it (a fresh Debian has C and C.UTF-8 only).
pg_english_locale() {
    locale -a 2>/dev/null | grep -qix 'en_US.utf8' && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo -n)
    log "Generating the locale en_US.UTF-8"
    "${sudo[@]}" localedef -i en_US -c -f UTF-8 -A /usr/share/locale/locale.alias en_US.UTF-8
}

# Configures build-postgres/ and builds the given targets.
pg_build() {
    BUILD_DIR="$ROOT_DIR/build-postgres"
    log "Configuring in $BUILD_DIR"
    cmake -S "$ROOT_DIR" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVALIDADOR_DEVELOPER=ON -DBUILD_TESTING=ON -DVALIDADOR_POSTGRES=ON \
        -DVALIDADOR_PG_CONFIG="$PG_CONFIG"
    log "Building $*"
    cmake --build "$BUILD_DIR" --parallel "$(nproc 2>/dev/null || echo 2)" --target "$@"
}

# Runs a command as the server's user. PostgreSQL refuses to run as root: as
# root (CI) the server runs as the postgres user that the package made,
# otherwise as the user running the script.
as_server() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

pg_server_stop() {
    if [ -n "${PG_WORK:-}" ]; then
        if [ -f "$PG_WORK/data/postmaster.pid" ]; then
            as_server "$PG_BINDIR/pg_ctl" -D "$PG_WORK/data" -m immediate -w stop >/dev/null 2>&1 || true
        fi
        rm -rf "$PG_WORK"
    fi
}

# Starts a server in a temporary folder (PG_WORK), removed with it on exit
# whatever happens, with the extension from BUILD_DIR installed into that
# folder: Debian's extension_destdir points the server there, so nothing is
# written into PostgreSQL's own folders and an installed package is not
# shadowed. It listens on a socket in that folder only (no TCP, so its port
# cannot clash with another server's), and libpq is pointed at it (PGHOST,
# PGPORT, PGUSER). Extra lines for postgresql.conf come as arguments.
pg_server_start() {
    PG_WORK="$(mktemp -d)"
    trap pg_server_stop EXIT
    chmod 755 "$PG_WORK"
    local server_user port=5432 line
    server_user="$(id -un)"
    [ "$(id -u)" -eq 0 ] && server_user=postgres

    cmake --install "$BUILD_DIR" --component Postgres --prefix "$PG_WORK/dest/usr" >/dev/null
    if [ ! -f "$PG_WORK/dest$("$PG_CONFIG" --pkglibdir)/validador.so" ]; then
        log "The install did not put validador.so where the server looks"
        exit 1
    fi

    mkdir -p "$PG_WORK/data" "$PG_WORK/socket" "$PG_WORK/log" "$PG_WORK/files"
    chown "$server_user" "$PG_WORK/data" "$PG_WORK/socket" "$PG_WORK/log" "$PG_WORK/files"
    log "Starting a PostgreSQL $PG_MAJOR server as $server_user"
    if ! as_server "$PG_BINDIR/initdb" -D "$PG_WORK/data" -U postgres --auth=trust \
        --encoding=UTF8 --locale=C --no-sync >"$PG_WORK/log/initdb.log" 2>&1; then
        cat "$PG_WORK/log/initdb.log" >&2
        exit 1
    fi
    {
        echo "listen_addresses = ''"
        echo "port = $port"
        echo "unix_socket_directories = '$PG_WORK/socket'"
        echo "extension_destdir = '$PG_WORK/dest'"
        echo "fsync = off"
        for line in "$@"; do
            echo "$line"
        done
    } >>"$PG_WORK/data/postgresql.conf"
    # LANGUAGE would outrank lc_messages in gettext's choice of catalogue.
    if ! as_server env -u LANGUAGE "$PG_BINDIR/pg_ctl" -D "$PG_WORK/data" -l "$PG_WORK/log/server.log" -W start >/dev/null; then
        cat "$PG_WORK/log/server.log" >&2
        exit 1
    fi
    local ready=no
    for _ in $(seq 300); do
        if "$PG_BINDIR/pg_isready" -q -h "$PG_WORK/socket" -p "$port"; then
            ready=yes
            break
        fi
        sleep 0.2
    done
    if [ "$ready" != yes ]; then
        log "The server did not accept connections within 60 s:"
        cat "$PG_WORK/log/server.log" >&2
        exit 1
    fi
    export PGHOST="$PG_WORK/socket" PGPORT="$port" PGUSER=postgres
}

# Whether the server's log shows a backend that crashed.
pg_server_crashed() {
    grep -E 'PANIC|server process .* was terminated|terminated by signal' "$PG_WORK/log/server.log" >&2
}
