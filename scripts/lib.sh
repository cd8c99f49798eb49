# Shared by scripts/run and scripts/test: install what is missing, configure, build.
# shellcheck shell=bash

PYLO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs the packages of the given lists (by default scripts/packages.txt) that are not
# installed yet.
pylo_install_missing() {
    local wanted missing=()
    [ $# -gt 0 ] || set -- "$PYLO_ROOT/scripts/packages.txt"
    wanted=$(cat "$@" | grep -vE '^\s*(#|$)')
    for pkg in $wanted; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y \
        --no-install-recommends "${missing[@]}"
}

# Configures and builds into the given folder with the given extra CMake arguments.
pylo_build() {
    local dir=$1; shift
    cmake -S "$PYLO_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j2
}

# Starts Xvfb on a free display (scripts/free-display) and exports DISPLAY, unless a display is
# already set. Fails, and says so, when Xvfb does not come up within 5 s: a DISPLAY with no server
# behind it would only make later programs fail in ways that do not name the cause.
pylo_start_virtual_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    local n log problem=
    n=$("$PYLO_ROOT/scripts/free-display")
    log=$(mktemp)
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$log" 2>&1 &
    PYLO_XVFB_PID=$!
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        kill -0 "$PYLO_XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    if ! kill -0 "$PYLO_XVFB_PID" 2>/dev/null; then
        problem="ended at its start"
    elif [ ! -e "/tmp/.X11-unix/X$n" ]; then
        problem="did not open its socket /tmp/.X11-unix/X$n within 5 s"
    fi
    if [ -n "$problem" ]; then
        echo "error: Xvfb for display :$n $problem" >&2
        sed 's/^/  Xvfb: /' "$log" | tail -n 20 >&2
        rm -f "$log"
        pylo_stop_virtual_display
        PYLO_XVFB_PID=
        return 1
    fi
    rm -f "$log"
    export DISPLAY=":$n"
    # No accessibility bus on a virtual display; GTK would only warn about it.
    export NO_AT_BRIDGE=1
}

pylo_stop_virtual_display() {
    [ -n "${PYLO_XVFB_PID:-}" ] && kill "$PYLO_XVFB_PID" 2>/dev/null || true
}
