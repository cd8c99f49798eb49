# Shared by the scripts and the harnesses of the tests: install what is missing, configure and
# build, the time of the artefacts, virtual displays.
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

# pylo_build [--source DIR] [--type BUILD_TYPE] [--target TARGET]... BUILD_DIR [CMAKE_ARGUMENT...]:
# the one configure-and-build of the scripts. Configures DIR (default the work tree) into BUILD_DIR
# as BUILD_TYPE (default RelWithDebInfo) with the given CMake arguments, quietly, and builds it,
# or only the given targets, two jobs at a time.
pylo_build() {
    local source=$PYLO_ROOT type=RelWithDebInfo targets=()
    while [ $# -gt 0 ]; do
        case $1 in
            --source) source=$2; shift 2 ;;
            --type) type=$2; shift 2 ;;
            --target) targets+=(--target "$2"); shift 2 ;;
            *) break ;;
        esac
    done
    local dir=$1; shift
    cmake -S "$source" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null \
        && cmake --build "$dir" -j2 "${targets[@]}"
}

# Exports SOURCE_DATE_EPOCH, the time every artefact of a build carries, as the last commit's
# time, unless it is set already; the scripts read it here and nowhere else. Returns 1, and leaves
# it unset, outside a git work tree with a commit. (A plain `cmake` build works it out itself, in
# cmake/reproducible.cmake.)
pylo_source_date_epoch() {
    [ -n "${SOURCE_DATE_EPOCH:-}" ] && return 0
    unset SOURCE_DATE_EPOCH
    local epoch
    if epoch=$(git -C "$PYLO_ROOT" log -1 --format=%ct 2>/dev/null) && [ -n "$epoch" ]; then
        export SOURCE_DATE_EPOCH=$epoch
        return 0
    fi
    return 1
}

# pylo_virtual_display_start WIDTHxHEIGHT: the one way the scripts and the tests' harnesses start a
# virtual display. Starts Xvfb on a free display (scripts/free-display) with one screen of that
# size, keeps its process in PYLO_XVFB_PID and exports DISPLAY (and NO_AT_BRIDGE: no accessibility
# bus on a virtual display; GTK would only warn about it). Fails, and says so, when Xvfb does not
# come up within 5 s: a DISPLAY with no server behind it would only make later programs fail in
# ways that do not name the cause. pylo_stop_virtual_display ends it.
pylo_virtual_display_start() {
    local size=$1 n log problem=
    n=$("$PYLO_ROOT/scripts/free-display")
    log=$(mktemp)
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >"$log" 2>&1 </dev/null &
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
    export NO_AT_BRIDGE=1
}

# A virtual display of 1280 x 1024 for the scripts' GUI work, unless a display is already set.
pylo_start_virtual_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    pylo_virtual_display_start 1280x1024
}

pylo_stop_virtual_display() {
    [ -n "${PYLO_XVFB_PID:-}" ] && kill "$PYLO_XVFB_PID" 2>/dev/null || true
}
