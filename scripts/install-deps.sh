#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent: it asks apt
# only for what is missing, and refreshes the package lists only then.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-webengine-dev qt6-translations-l10n
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-plugins-ugly
  libjpeg62-turbo-dev libgif-dev zlib1g-dev liblzma-dev libcurl4-openssl-dev libsodium-dev
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev python3-pyftpdlib xvfb xdotool x11-utils openbox nodejs chromium
    fonts-dejavu-core gstreamer1.0-tools libjpeg-turbo-progs poppler-utils
    desktop-file-utils appstream lintian # the installed files and the Debian package
    clang libclang-rt-dev) # the fuzz targets: clang with its libFuzzer runtime
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

# The browser tests drive Chromium from node; Debian ships npm apart from nodejs (other
# node builds bring their own).
if [ "${1:-}" = "--tests" ] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
