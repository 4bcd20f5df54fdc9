#!/usr/bin/env bash
# Checks a Debian package of the program: its control fields and dependencies, its file
# list, an install into a throw-away root and its removal from there, and lintian with no
# error. Usage: scripts/check-package.sh <stelvane_*.deb>
set -euo pipefail
deb=$(realpath "$1")
fail() { echo "check-package: $*" >&2; exit 1; }
for tool in dpkg-deb dpkg lintian; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --tests)"
done

[ "$(dpkg-deb -f "$deb" Package)" = stelvane ] || fail "the package is not named stelvane"
depends=$(dpkg-deb -f "$deb" Depends)
# From the libraries (shlibdeps), then what runs beside them.
for needed in libqt6widgets6 libqt6webenginewidgets6 libqt6multimedia6 libjpeg62-turbo liblzma5 \
              libsodium23 libcurl4 gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
              gstreamer1.0-libav gstreamer1.0-plugins-ugly xdg-utils; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/stelvane ./usr/share/stelvane/lang/FRENCH.asc ./usr/share/stelvane/lang/ENGLISH.asc \
            ./usr/share/stelvane/korrindale.ini ./usr/share/applications/org.stelvane.Stelvane.desktop \
            ./usr/share/mime/packages/org.stelvane.Stelvane.xml \
            ./usr/share/metainfo/org.stelvane.Stelvane.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/org.stelvane.Stelvane.png \
            ./usr/share/icons/hicolor/48x48/mimetypes/application-x-ktv-auto-file.png \
            ./usr/share/doc/stelvane/copyright ./usr/share/doc/stelvane/changelog.gz; do
  grep -qxF "$path" <<<"$files" || fail "the package lacks $path"
done
if grep -Ev '^\./(usr/((bin|share)(/.*)?)?)?$' <<<"$files" | grep -q .; then
  fail "files outside /usr/bin and /usr/share: $(grep -Ev '^\./(usr/((bin|share)(/.*)?)?)?$' <<<"$files" | head -5)"
fi

# Installed and removed in a root of its own (its dependencies are the host's business).
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" >/dev/null ||
  fail "dpkg could not install the package"
[ -x "$root/usr/bin/stelvane" ] || fail "no program after the install"
dpkg --root="$root" --force-depends --force-script-chrootless --purge stelvane >/dev/null ||
  fail "dpkg could not remove the package"
left=$(find "$root/usr" -type f 2>/dev/null | head -5)
[ -z "$left" ] || fail "files left after the removal: $left"

# Lintian's errors fail; its warnings are printed.
lintian --fail-on error "$deb" || fail "lintian reports errors"
echo "check-package: $(basename "$deb") is sound"
