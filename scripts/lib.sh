# Shared by the project's scripts: paths, the Wine environment, the private displays, the build.
# shellcheck shell=bash

VESK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VESK_BUILD=$VESK_ROOT/build
VESK_DIST=$VESK_BUILD/dist
VESK_CACHE=$VESK_ROOT/.cache

# Wine runs in prefixes of the project's own, never the user's ~/.wine. The run prefix is the user's (scripts/run,
# scripts/wine, scripts/bench); the suite has its own, which its tests change freely, and one more per desktop
# (a display of its own with its own prefix) for the tests that need the display's focus, cursor and foreground.
VESK_RUN_PREFIX=$VESK_BUILD/wineprefix
VESK_TEST_PREFIX=$VESK_BUILD/test-prefix
VESK_DESKTOPS=$VESK_BUILD/test-desktops
# A script for another prefix names it in VESK_PREFIX before it calls the others.
export WINEPREFIX=${VESK_PREFIX:-$VESK_RUN_PREFIX}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: their install prompts would block a headless run.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

vesk_say() { printf '%s\n' "$*" >&2; }

# The Wine desktop that scripts/run --desktop and scripts/wine --desktop share: a window of its own with a taskbar
# (Wine shows one on the desktop named "shell"). Windows inside it see only each other, so the stand-in's plug and
# unplug broadcasts and a linked application reach the programs only when all run in it.
VESK_DESKTOP_NAME=shell
VESK_DESKTOP_SIZE=${VESK_DESKTOP_SIZE:-1280x1000}
# Runs a Windows program inside that desktop (started with the first program that asks for it).
vesk_wine_in_desktop() { wine explorer "/desktop=$VESK_DESKTOP_NAME,$VESK_DESKTOP_SIZE" "$@"; }

# Prints the Windows form (drive Z:) of a Linux path.
vesk_winpath() { printf 'Z:%s' "${1//\//\\}"; }

# Starts Xvfb on a free display number and prints that number; the pid goes to the file named by $1.
vesk_start_xvfb() {
    local pidfile=$1 fdfile i
    fdfile=$(mktemp)
    # Xvfb outlives the caller: it must not keep the callers' lock files (descriptors 8 and 9) open.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 8>&- 9>&- &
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
# the wineserver of the script's own prefix ($WINEPREFIX: its desktop process is bound to that display) and then
# Xvfb. No other prefix's wineserver is touched.
VESK_XVFB_PIDFILE=
vesk_ensure_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    VESK_XVFB_PIDFILE=$(mktemp)
    local n
    n=$(vesk_start_xvfb "$VESK_XVFB_PIDFILE") || return 1
    export DISPLAY=:$n
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w
    trap vesk_stop_display EXIT
}

vesk_stop_display() {
    [ -n "$VESK_XVFB_PIDFILE" ] || return 0
    wineserver -k >/dev/null 2>&1 || true
    kill "$(cat "$VESK_XVFB_PIDFILE")" 2>/dev/null || true
    rm -f "$VESK_XVFB_PIDFILE"
    VESK_XVFB_PIDFILE=
}

# A lasting Xvfb kept in the state folder $1 (pid, display number, lock): started on first use, reused while it
# runs, and exported as DISPLAY. Several callers may ask at once. When it has to be started anew, the wineserver
# of $WINEPREFIX is stopped first, since its desktop process was bound to the display that is gone.
vesk_lasting_display() {
    local state=$1 pid n
    mkdir -p "$state"
    exec 9>"$state/lock"
    flock 9
    pid=$(cat "$state/pid" 2>/dev/null || true)
    n=$(cat "$state/display" 2>/dev/null || true)
    if [ -z "$pid" ] || [ -z "$n" ] || ! kill -0 "$pid" 2>/dev/null; then
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w
        n=$(vesk_start_xvfb "$state/pid") || { flock -u 9; exec 9>&-; return 1; }
        echo "$n" >"$state/display"
    fi
    flock -u 9
    exec 9>&-
    export DISPLAY=:$n
}

# Stops the lasting Xvfb of state folder $1, if it runs.
vesk_stop_lasting_display() {
    local pid
    pid=$(cat "$1/pid" 2>/dev/null || true)
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -f "$1/pid" "$1/display"
}

# The build folder's own Xvfb, shared by every scripts/wine call made without a display.
vesk_shared_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    vesk_lasting_display "$VESK_BUILD/xvfb"
}

# The desktops of the suite: build/test-desktops/<n>/ holds the prefix and the display state of desktop n.
vesk_desktop_count() { cat "$VESK_DESKTOPS/count" 2>/dev/null || echo 0; }
vesk_desktop_dir() { printf '%s/%s' "$VESK_DESKTOPS" "$1"; }

# Creates the prefix $WINEPREFIX when it does not exist yet (the first start of a new prefix takes a while).
vesk_create_prefix() {
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    vesk_say "creating the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver -w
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
