#!/usr/bin/env bash
# Installs from Debian's packages everything Quotarium builds, tests and runs
# with, or only the packages named as arguments (scripts/install-deps.sh clang).
# Installs only what is missing, so running it again does nothing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev libcpp-httplib-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth openbox xdotool ccache poppler-utils
    at-spi2-core dbus-daemon python3-pyatspi
    qt6-svg-dev help2man
    desktop-file-utils appstream libxml2-utils shared-mime-info dpkg-dev
    libfinance-quote-perl locales
    # For the tests alone: faults injected into a save's system calls, and a
    # second monospaced font, so that no test leans on the fonts a machine has.
    strace fonts-noto-mono
)
if [ $# -gt 0 ]; then
    packages=("$@")
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
