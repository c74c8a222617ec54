#!/usr/bin/env bash
# Shared set-up for scripts/run and scripts/test: installs the Debian packages the
# build needs (when they are missing) and configures and builds into build/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${KENO_BUILD_DIR:-$ROOT/build}"

# The last line: the packaging tests and the Debian package (scripts/package, lintian).
PACKAGES=(cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev libboost-math-dev fonts-dejavu-core fonts-dejavu-extra desktop-file-utils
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

configure_and_build() {
    local jobs
    jobs="$(nproc 2>/dev/null || echo 2)"
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${KENO_BUILD_TYPE:-RelWithDebInfo}" >&2
    cmake --build "$BUILD_DIR" -j "$jobs" >&2
}
