#!/usr/bin/env bash
# Shared set-up for the scripts: installs the Debian packages the build needs (when they
# are missing), and configures and builds into build/ (scripts/run, scripts/test) or
# builds the program in a build folder as it is (scripts/update-pictures).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${KENO_BUILD_DIR:-$ROOT/build}"

# libfontconfig-dev: the window program reads the font configuration early (SystemFont.cpp);
# libqt6printsupport6: the screens' Print... (qt6-base-dev brings it along today); locales:
# the tests build a German and a Turkish locale to run the program under; openssl: a
# certificate for the download tests' https server; tzdata: the zones of epoch times in
# JSON results. The last line: the packaging tests and the Debian package (scripts/package,
# lintian).
PACKAGES=(cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev libboost-math-dev libeigen3-dev libfontconfig-dev fonts-dejavu-core
          fonts-dejavu-extra desktop-file-utils
          libqt6printsupport6 locales openssl tzdata
          man-db appstream bash-completion dpkg-dev file lintian)

missing_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    echo "${missing[@]:-}"
}

install_missing() {
    local missing
    missing="$(missing_packages)"
    [ -z "$missing" ] && return 0
    echo "Installing missing packages: $missing" >&2
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq >&2 || true
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >&2
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        sudo apt-get update -qq >&2 || true
        sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >&2
    else
        echo "These Debian packages are needed but cannot be installed without root or sudo:" >&2
        echo "  $missing" >&2
        echo "Install them (apt-get install $missing) and run this script again." >&2
        exit 1
    fi
}

# Configures BUILD_DIR from this checkout, as KENO_BUILD_TYPE (default RelWithDebInfo).
configure_build() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${KENO_BUILD_TYPE:-RelWithDebInfo}" >&2
}

configure_and_build() {
    local jobs
    jobs="$(nproc 2>/dev/null || echo 2)"
    configure_build
    cmake --build "$BUILD_DIR" -j "$jobs" >&2
}

# Builds the program in BUILD_DIR as that folder is configured: its build type and options
# stay, and the build tool runs as many jobs as it does on its own (CMAKE_BUILD_PARALLEL_LEVEL
# sets more). A folder never configured is configured the usual way; one configured from
# another checkout is refused, since its program would not be this one.
build_program_as_it_is() {
    local cache="$BUILD_DIR/CMakeCache.txt"
    if [ ! -f "$cache" ]; then
        echo "No build in $BUILD_DIR yet: configuring one (${KENO_BUILD_TYPE:-RelWithDebInfo})" >&2
        configure_build
    fi
    local source type
    source="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")"
    if [ "$(cd "$source" 2>/dev/null && pwd -P)" != "$(cd "$ROOT" && pwd -P)" ]; then
        echo "$BUILD_DIR is a build of $source, not of $ROOT; set KENO_BUILD_DIR to a build of this checkout" >&2
        exit 1
    fi
    type="$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$cache")"
    echo "Using the build in $BUILD_DIR as it is (build type ${type:-none}); building tarlowen-keno there" >&2
    cmake --build "$BUILD_DIR" --target tarlowen-keno >&2
}
