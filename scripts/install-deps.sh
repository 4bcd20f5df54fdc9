#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent: it asks apt
# only for what is missing, and refreshes the package lists only then.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-webengine-dev qt6-translations-l10n
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev # the WebM copies: GStreamer's C API and discoverer
  gstreamer1.0-plugins-ugly # asfdemux: Windows Media files decode
  libjpeg62-turbo-dev libgif-dev zlib1g-dev liblzma-dev libcurl4-openssl-dev libsodium-dev
  nodejs # npm fetches Ruffle, the pages' Flash player (below)
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev python3-pyftpdlib xvfb xdotool xclip x11-utils openbox nodejs chromium
    firefox-esr webkit2gtk-driver # the browser checks' other two engines (WebKitGTK's MiniBrowser comes with the driver)
    fonts-dejavu-core gstreamer1.0-tools libjpeg-turbo-progs poppler-utils
    gstreamer1.0-plugins-bad # asfmux: the tests make Windows Media files
    desktop-file-utils appstream # the installed files
    dpkg-dev file lintian # the Debian package: CPack's shlibdeps reads the program with file and dpkg-shlibdeps
    clang libclang-rt-dev # the fuzz targets: clang with its libFuzzer runtime
    openssl lftp # the upload tests' certificates; the re-upload benchmark's peer
    pulseaudio pulseaudio-utils # the failing audio output tests: a private sound server and its pactl
    # The libraries of the unpacked FTP servers (below) that a desktop lacks.
    libwrap0 libmemcached11 libmemcachedutil2 libhiredis0.14 libsodium23 libssl3 libcap2 libpam0g)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

# Ruffle comes from the npm registry, and the browser tests drive the browsers from node;
# Debian ships npm apart from nodejs (other node builds bring their own).
if ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The upload tests run Debian's own FTP servers. Each package "Provides: ftp-server" and
# conflicts with the others, so none is installed: their packages are fetched and unpacked
# into a folder of the tests, where the tests start them on loopback with their own
# configuration. Nothing of them lands in /usr or starts as a service.
if [ "${1:-}" = "--tests" ]; then
  servers="$(cd "$(dirname "$0")/.." && pwd)/tests/ftp-servers"
  binaries=(usr/sbin/vsftpd usr/sbin/proftpd usr/lib/proftpd/mod_tls.so usr/sbin/pure-ftpd usr/bin/pure-pw)
  have_all=1
  for b in "${binaries[@]}"; do [ -x "$servers/$b" ] || [ -f "$servers/$b" ] || have_all=0; done
  if [ "$have_all" -eq 0 ]; then
    echo "Unpacking the FTP servers into $servers"
    download="$(mktemp -d)"
    chmod 755 "$download" # apt's download user writes there
    (cd "$download" && apt-get download -qq vsftpd proftpd-core proftpd-mod-crypto pure-ftpd)
    mkdir -p "$servers"
    for deb in "$download"/*.deb; do dpkg-deb -x "$deb" "$servers"; done
    rm -rf "$download"
  fi
fi

# Ruffle, the Flash player of the pages, at the version scripts/flashplayer pins; the build
# copies it into the program folder.
flashplayer="$(dirname "$0")/flashplayer"
# npm ci writes node_modules/.package-lock.json: a lock file changed since asks again.
if [ ! -f "$flashplayer/node_modules/.package-lock.json" ] ||
   [ "$flashplayer/package-lock.json" -nt "$flashplayer/node_modules/.package-lock.json" ]; then
  (cd "$flashplayer" && npm ci --no-audit --no-fund --silent)
fi
