# Shared by the scripts: packages, builds, and the Wine session with its display and its private prefix.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

export WINEPREFIX=${DIAGREX_WINEPREFIX:-$root/build/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# Without the last entry a crash waits for ever in the debugger's dialog.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"

say() { printf '\n== %s\n' "$*" >&2; }

install_packages() {
    local package missing=() sudo=()
    for package in g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 libwine-dev xvfb xauth fonts-liberation \
        fonts-wine googletest cmake ninja-build ccache "$@"; do
        dpkg-query -Wf '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    say "Installing ${missing[*]}"
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}" >/dev/null
}

# build PRESET [TARGET...]
build() {
    say "Building the $1 preset"
    [ -f "$root/build/$1/build.ninja" ] || cmake -S "$root" --preset "$1" >/dev/null
    cmake --build "$root/build/$1" -- "${@:2}"
}

start_display() {
    local number
    exec {display_pipe}< <(exec Xvfb -displayfd 1 -screen 0 1600x1200x24 -nolisten tcp 2>/dev/null)
    display_server=$!
    read -r number <&"$display_pipe"
    export DISPLAY=:$number
}

create_prefix() {
    say "Making a Wine prefix in ${WINEPREFIX#"$root/"}"
    mkdir -p "$WINEPREFIX"
    wine wineboot -i >/dev/null 2>&1
    local pair
    for pair in "Arial=Liberation Sans" "Times New Roman=Liberation Serif" "Courier New=Liberation Mono"; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /f /v "${pair%=*}" /d "${pair#*=}" >/dev/null
    done
    # The tests' display has no window manager, and Wine would wait two seconds for one with every window that closes.
    wine reg add 'HKCU\Software\Wine\AppDefaults\host_tests.exe\X11 Driver' /f /v Managed /d N >/dev/null
    wineserver -w
    touch "$WINEPREFIX/.ready"
}

stop_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w
    [ -z "${display_server:-}" ] || kill "$display_server"
}

# Makes `wine` usable until the calling script ends. Scripts that it calls share the session.
start_wine() {
    [ -z "${DIAGREX_WINE_STARTED:-}" ] || return 0
    export DIAGREX_WINE_STARTED=1
    trap stop_wine EXIT
    [ -n "${DISPLAY:-}" ] || start_display
    [ -f "$WINEPREFIX/.ready" ] || create_prefix
    wineserver -p 2>/dev/null || true
    # Wine's background programs inherit the output of whoever starts them, and would hold a pipe open.
    wine cmd /c exit </dev/null >/dev/null 2>&1
}

register() {
    say "Registering build/$1/diagrex.dll"
    wine regsvr32 /s "$root/build/$1/diagrex.dll"
}
