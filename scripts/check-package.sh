#!/usr/bin/env bash
# Checks a Debian package of the program: its control fields and dependencies, its file
# list, an install into a throw-away root with its dependencies checked, the installed
# program started there until it shows its main window, its removal, and lintian with no
# error. Usage: scripts/check-package.sh <stelvane_*.deb>
set -euo pipefail
deb=$(realpath "$1")
fail() { echo "check-package: $*" >&2; exit 1; }
for tool in dpkg-deb dpkg dpkg-query lintian; do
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
for path in ./usr/bin/stelvane ./usr/lib/stelvane/modules/stelvane-browser.so ./usr/lib/stelvane/modules/stelvane-media.so \
            ./usr/share/stelvane/lang/FRENCH.asc ./usr/share/stelvane/lang/ENGLISH.asc \
            ./usr/share/stelvane/korrindale.ini ./usr/share/applications/org.stelvane.Stelvane.desktop \
            ./usr/share/mime/packages/org.stelvane.Stelvane.xml \
            ./usr/share/metainfo/org.stelvane.Stelvane.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/org.stelvane.Stelvane.png \
            ./usr/share/icons/hicolor/48x48/mimetypes/application-x-ktv-auto-file.png \
            ./usr/share/doc/stelvane/copyright ./usr/share/doc/stelvane/changelog.gz; do
  grep -qxF "$path" <<<"$files" || fail "the package lacks $path"
done
# Ruffle, which the pages play Flash movies with: every file of the pinned package but its
# source maps.
ruffle="$(dirname "$0")/flashplayer/node_modules/@ruffle-rs/ruffle"
[ -f "$ruffle/ruffle.js" ] || fail "Ruffle is not fetched ($ruffle): run scripts/install-deps.sh"
for shipped in "$ruffle"/*; do
  name=$(basename "$shipped")
  [[ $name == *.map ]] && continue
  grep -qxF "./usr/share/stelvane/ruffle/$name" <<<"$files" || fail "the package lacks Ruffle's $name"
done
outside='^\./(usr/((bin|share|lib/stelvane)(/.*)?|lib/)?)?$'
if grep -Ev "$outside" <<<"$files" | grep -q .; then
  fail "files outside /usr/bin, /usr/lib/stelvane and /usr/share: $(grep -Ev "$outside" <<<"$files" | head -5)"
fi

# Installed and removed in a root of its own, which dpkg keeps its database and log in.
# The database starts with the host's entries of the packages the package depends on, so
# that dpkg checks the dependencies as it would on a user's machine: the host has them (the
# program was built and tested here), and a dependency it lacks fails the install. The
# libraries stay the host's, where the program finds them; the menu, type and icon caches
# are the host's business (its packages refresh them by file triggers). The package has no
# maintainer script, so nothing of it runs outside that root, and dpkg needs no chroot.
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E '(^|/)(pre|post)(inst|rm)$' || true)
[ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"
root=$(mktemp -d)
user=$(mktemp -d) # the home of the installed program's user
display_pid=""
program_pid=""
cleanup() {
  for pid in $program_pid $display_pid; do kill "$pid" 2>/dev/null || true; done
  for pid in $program_pid $display_pid; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$root" "$user"
}
trap cleanup EXIT
admin="$root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers" "$root/var/log"
touch "$admin/available"
# The names the Depends field offers (each alternative, without versions or architectures),
# then the host's installed package of each name, or the one that provides it.
names=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/\(.*\)//; s/:[a-z0-9]+//; s/[[:space:]]//g' | grep . | sort -u)
provided=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Provides}\n' | awk '$1 == "ii" {print}')
present=()
for name in $names; do
  if dpkg-query -W -f='${db:Status-Abbrev}' "$name" 2>/dev/null | grep -q '^ii'; then
    present+=("$name")
  else
    while read -r _ pkg _; do present+=("$pkg"); done < <(grep -E " $name( |,|$)" <<<"$provided" || true)
  fi
done
[ ${#present[@]} -gt 0 ] && dpkg-query -s "${present[@]}" >"$admin/status" 2>/dev/null || true
touch "$admin/status"
# Their files are the host's, not the root's: their file lists there are empty.
for pkg in "${present[@]}"; do
  touch "$admin/info/$pkg.list" "$admin/info/$pkg:$(dpkg --print-architecture).list"
done
in_root() {
  # --force-not-root: a user who is not root owns the throw-away root and what lands there.
  PATH="/usr/sbin:/sbin:$PATH" dpkg --root="$root" --admindir="$admin" --log="$root/var/log/dpkg.log" \
    --force-not-root "$@" 2>&1
}
status() { dpkg-query --admindir="$admin" -W -f='${Status}' stelvane 2>/dev/null || true; }
out=$(in_root -i "$deb") || fail "dpkg could not install the package (a dependency missing here?): $out"
[ "$(status)" = "install ok installed" ] || fail "the package is not installed after dpkg -i: $(status)"
while read -r path; do
  [ -e "$root/$path" ] || fail "dpkg installed no $path"
done < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}')
[ -x "$root/usr/bin/stelvane" ] || fail "no program after the install"

# The installed program starts on a virtual display, from its own folder in the root and
# with a user's folders of the check's, and shows its main window.
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --tests)"
done
mkdir -p "$user/runtime" "$user/config" "$user/data"
chmod 700 "$user/runtime"
exec {display_fd}< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null & echo "pid $!"; wait)
read -r _ display_pid <&"$display_fd"
read -r -t 60 number <&"$display_fd" || fail "no virtual display started"
(cd "$user" && exec env -u LC_ALL -u STELVANE_HOME DISPLAY=":$number" QT_QPA_PLATFORM=xcb HOME="$user" \
   XDG_RUNTIME_DIR="$user/runtime" XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/data" \
   "$root/usr/bin/stelvane" >"$user/program.log" 2>&1) &
program_pid=$!
main=""
# Polled until it shows, the program ends or three minutes pass.
for _ in $(seq 900); do
  main=$(DISPLAY=":$number" xdotool search --onlyvisible --name '^Stelvane' 2>/dev/null | head -1 || true)
  [ -n "$main" ] || ! kill -0 "$program_pid" 2>/dev/null && break
  sleep 0.2
done
[ -n "$main" ] || fail "the installed program showed no main window: $(tail -5 "$user/program.log")"
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
program_pid=""

out=$(in_root --purge stelvane) || fail "dpkg could not remove the package: $out"
[ -z "$(status)" ] || [ "$(status)" = "unknown ok not-installed" ] ||
  fail "the package is still known after the purge: $(status)"
left=$(find "$root" -mindepth 1 -path "$root/var" -prune -o -print | head -5)
[ -z "$left" ] || fail "left after the removal: $left"

# Lintian's errors fail; its warnings are printed.
lintian --fail-on error "$deb" || fail "lintian reports errors"
echo "check-package: $(basename "$deb") is sound"
