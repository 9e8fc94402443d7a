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

# Starts a private Xvfb when no display is set, exports DISPLAY and stops it (and the prefix's wineserver, whose
# desktop process is bound to that display) when the calling script exits.
VESK_XVFB_PID=
vesk_ensure_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    VESK_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
        [ -s "$fdfile" ] && break
        sleep 0.05
    done
    if [ ! -s "$fdfile" ]; then
        vesk_say "Xvfb did not start"
        rm -f "$fdfile"
        return 1
    fi
    export DISPLAY=:$(head -n1 "$fdfile")
    rm -f "$fdfile"
    trap vesk_stop_display EXIT
}

vesk_stop_display() {
    [ -n "$VESK_XVFB_PID" ] || return 0
    wineserver -k >/dev/null 2>&1 || true
    kill "$VESK_XVFB_PID" 2>/dev/null || true
    wait "$VESK_XVFB_PID" 2>/dev/null || true
    VESK_XVFB_PID=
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
