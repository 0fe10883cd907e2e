#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools qt6-translations-l10n libgl-dev
    libespeak-ng-dev espeak-ng-data
    libjpeg-dev libjpeg-turbo-progs
    libsqlite3-dev libzip-dev libzstd-dev sqlite3 zstd kdeedu-kvtml-data
    libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev desktop-file-utils
    clang libclang-rt-dev
    xvfb xauth xdotool xclip x11-utils openbox
    weston xwayland qt6-wayland
    time bc fonts-liberation fonts-wqy-microhei imagemagick x11-apps
    lintian appstream dpkg-dev file man-db shared-mime-info binutils
    syncthing unison util-linux curl jq python3 strace
    dbus at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

# The tests write Anki packages with a package writer from npm. A Node.js of its own (NodeSource's, with npm
# inside) stands in for Debian's two packages.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
