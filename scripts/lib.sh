# Shared by the project's scripts: paths, the Wine environment, the private display, the build.
# shellcheck shell=bash

VESK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VESK_BUILD=$VESK_ROOT/build
VESK_DIST=$VESK_BUILD/dist
VESK_CACHE=$VESK_ROOT/.cache

# Wine runs in a prefix of the project's own, never the user's ~/.wine.
export WINEPREFIX=$VESK_BUILD/wineprefix
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: their install prompts would block a headless run.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

vesk_say() { printf '%s\n' "$*" >&2; }

# Prints the Windows form (drive Z:) of a Linux path.
vesk_winpath() { printf 'Z:%s' "${1//\//\\}"; }

# Starts Xvfb on a free display number and prints that number; the pid goes to the file named by $1.
vesk_start_xvfb() {
    local pidfile=$1 fdfile i
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    echo $! >"$pidfile"
    for i in $(seq 1 100); do
        [ -s "$fdfile" ] && break
        sleep 0.05
    done
    [ -s "$fdfile" ] || { rm -f "$fdfile"; vesk_say "Xvfb did not start"; return 1; }
    head -n1 "$fdfile"
    rm -f "$fdfile"
}

# A private Xvfb for the calling script when no display is set: exports DISPLAY and, when the script exits, stops
# the prefix's wineserver (its desktop process is bound to that display) and then Xvfb.
VESK_XVFB_PIDFILE=
vesk_ensure_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    VESK_XVFB_PIDFILE=$(mktemp)
    local n
    n=$(vesk_start_xvfb "$VESK_XVFB_PIDFILE") || return 1
    export DISPLAY=:$n
    wineserver -k >/dev/null 2>&1 || true
    trap vesk_stop_display EXIT
}

vesk_stop_display() {
    [ -n "$VESK_XVFB_PIDFILE" ] || return 0
    wineserver -k >/dev/null 2>&1 || true
    kill "$(cat "$VESK_XVFB_PIDFILE")" 2>/dev/null || true
    rm -f "$VESK_XVFB_PIDFILE"
    VESK_XVFB_PIDFILE=
}

# The build folder's own Xvfb, shared by every scripts/wine call made without a display (several may run at once,
# as under a bare ctest); it is started on first use and left running.
vesk_shared_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    local state=$VESK_BUILD/xvfb pid n
    mkdir -p "$state"
    exec 9>"$state/lock"
    flock 9
    pid=$(cat "$state/pid" 2>/dev/null || true)
    n=$(cat "$state/display" 2>/dev/null || true)
    if [ -z "$pid" ] || [ -z "$n" ] || ! kill -0 "$pid" 2>/dev/null; then
        n=$(vesk_start_xvfb "$state/pid") || { flock -u 9; return 1; }
        echo "$n" >"$state/display"
    fi
    flock -u 9
    export DISPLAY=:$n
}

# Configures (once) and builds the whole tree; the dist target assembles build/dist.
vesk_build() {
    mkdir -p "$VESK_BUILD"
    if [ ! -f "$VESK_BUILD/build.ninja" ]; then
        cmake -S "$VESK_ROOT" -B "$VESK_BUILD" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$VESK_ROOT/cmake/mingw-w64-x86_64.cmake" \
            -DCMAKE_BUILD_TYPE=Release >"$VESK_BUILD/configure.log" 2>&1 \
            || { cat "$VESK_BUILD/configure.log" >&2; rm -f "$VESK_BUILD/build.ninja"; return 1; }
    fi
    cmake --build "$VESK_BUILD" -- --quiet -j"$(nproc)"
}
