#!/usr/bin/env bash
# Builds the Debian package from a Release configure of the source tree, checks what it holds
# and what it depends on, and, run as root, installs it, runs the installed program, validates
# its desktop entry and AppStream metainfo and removes it again.
# Usage: debian-package-test.sh SOURCE_DIR WORK_DIR
# Exit status 77 (skipped) says why in its last line.
set -euo pipefail

source_dir=$1
work=$2
jobs=${KORV_PACKAGE_JOBS:-8}
app_id=org.tarnwhelm.Korvantix

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

for tool in cmake cpack dpkg dpkg-deb dpkg-shlibdeps appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh test installs it)"
done

build=$work/build
packages=$work/packages
mkdir -p "$build"
rm -rf "$packages"

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[ -f "$build/CMakeCache.txt" ] && generator=()
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# Without sanitizers, tests, benchmarks or fuzzers: what a user would install.
cmake -S "$source_dir" -B "$build" "${generator[@]}" "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DKORV_SANITIZE=OFF -DKORV_BUILD_TESTS=OFF -DKORV_BUILD_BENCH=OFF -DKORV_BUILD_FUZZ=OFF >/dev/null
cmake --build "$build" -j "$jobs" >"$work/build.log" 2>&1 || { tail -50 "$work/build.log"; fail "the Release build failed"; }
(cd "$build" && cpack -G DEB -B "$packages") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }

deb=$(find "$packages" -maxdepth 1 -name 'korvantix_*.deb' | head -n 1)
[ -n "$deb" ] || fail "cpack made no korvantix_*.deb in $packages"
echo "package: $deb"
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Version: $version"
echo "Depends: $depends"
[ -n "$depends" ] || fail "the package depends on nothing; dpkg-shlibdeps did not run"

# Every dependency is a Debian package of this machine's archive, and the Qt libraries the
# programs link are among them.
IFS=',' read -r -a clauses <<<"$depends"
for clause in "${clauses[@]}"; do
  name=$(sed -E 's/^ *([^ (|]+).*/\1/' <<<"$clause")
  dpkg-query -W -f='${Status}\n' "$name" 2>/dev/null | grep -q 'install ok installed' ||
    apt-cache show "$name" >/dev/null 2>&1 ||
    fail "Depends names \"$name\", which is no Debian package"
done
for needed in libc6 libqt6core6 libqt6widgets6 libqt6multimedia6; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed"
done

libdir=$(sed -n "s/^CMAKE_INSTALL_LIBDIR:PATH=//p" "$build/CMakeCache.txt")
contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
expected=(/usr/bin/korvantix /usr/bin/korvantix-nmea /usr/bin/korvantix-sim /usr/bin/korvantix-trip
          /usr/bin/korvantix-files
          /usr/bin/korvantix-setup
          "/usr/$libdir/korvantix/libsentrel2.so" "/usr/$libdir/korvantix/libsonimur.so"
          "/usr/share/applications/$app_id.desktop" "/usr/share/metainfo/$app_id.metainfo.xml"
          "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
          "/usr/share/icons/hicolor/48x48/apps/$app_id.png"
          "/usr/share/icons/hicolor/256x256/apps/$app_id.png"
          /usr/share/man/man1/korvantix.1.gz /usr/share/man/man1/korvantix-nmea.1.gz
          /usr/share/man/man1/korvantix-sim.1.gz /usr/share/man/man1/korvantix-trip.1.gz
          /usr/share/man/man1/korvantix-files.1.gz
          /usr/share/doc/korvantix/serial-ports.md)
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

[ "$(id -u)" -eq 0 ] || skip "built and checked $deb; installing it needs root"

# Runs of this test from other build trees install the same package: one at a time.
exec 9>"${TMPDIR:-/tmp}/korvantix-debian-package-test.lock"
command -v flock >/dev/null && flock -w 900 9
if dpkg-query -W -f='${Status}\n' korvantix 2>/dev/null | grep -q 'install ok installed'; then
  skip "a korvantix package is installed already; not replacing it"
fi

# dpkg waits for no one: when apt or another dpkg holds the lock, try again for a while.
dpkg_retrying() {
  local output
  for _ in $(seq 1 60); do
    if output=$(dpkg "$@" 2>&1); then
      echo "$output"
      return 0
    fi
    grep -qi 'lock' <<<"$output" || { echo "$output" >&2; return 1; }
    sleep 2
  done
  echo "$output" >&2
  return 1
}

installed=0
remove_package() { [ "$installed" -eq 0 ] || dpkg_retrying -r korvantix >/dev/null || true; }
trap remove_package EXIT
dpkg_retrying -i "$deb" >/dev/null || fail "dpkg -i $deb failed"
installed=1

# The installed program answers without a display, and says the version the package carries.
line=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform /usr/bin/korvantix --version)
[ "$line" = "Tarnwhelm Korvantix $version" ] || fail "korvantix --version says \"$line\", the package is $version"

# Installed, the program finds both of its libraries: libsentrel2.so through its RPATH (or it
# would not start at all) and libsonimur.so in the installed library folder (or it would say so).
run=$work/run
rm -rf "$run"
mkdir -p "$run"
# shellcheck disable=SC2016  # the dollar starts the NMEA sentence
printf '$GPRMC,080000,A,5545.2400,N,03737.0200,E,10.0,90.0,010626,,*2A\r\n' >"$run/trip.nm"
HOME=$run XDG_CONFIG_HOME=$run/config QT_QPA_PLATFORM=offscreen \
  /usr/bin/korvantix --replay "$run/trip.nm" --screenshot "$run/shot.png" --after 1 2>"$run/stderr" ||
  { cat "$run/stderr"; fail "the installed korvantix failed to make a screenshot"; }
[ -s "$run/shot.png" ] || fail "the installed korvantix wrote no screenshot"
if grep -q 'libsonimur.so' "$run/stderr"; then
  cat "$run/stderr"
  fail "the installed korvantix did not find libsonimur.so"
fi
for tool in korvantix-nmea korvantix-sim korvantix-trip korvantix-files; do
  "/usr/bin/$tool" --help >/dev/null || fail "the installed $tool --help failed"
done

appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate rejects the metainfo"
desktop-file-validate "/usr/share/applications/$app_id.desktop" ||
  fail "desktop-file-validate rejects the desktop entry"
if command -v groff >/dev/null; then
  for page in korvantix korvantix-nmea korvantix-sim korvantix-trip korvantix-files; do
    warnings=$(gzip -dc "/usr/share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "the man page $page(1) has faults: $warnings"
  done
fi

dpkg_retrying -r korvantix >/dev/null || fail "dpkg -r korvantix failed"
installed=0
for path in /usr/bin/korvantix "/usr/$libdir/korvantix/libsonimur.so" "/usr/share/metainfo/$app_id.metainfo.xml"; do
  [ ! -e "$path" ] || fail "$path is still there after dpkg -r"
done
echo "installed, ran, validated and removed $deb"
