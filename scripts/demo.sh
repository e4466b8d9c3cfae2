#!/usr/bin/env bash
# Installs what is missing, builds Korvantix, writes an hour's demo drive (stops, turns and
# climbs) with korvantix-sim and starts korvantix replaying it in a loop, so the dashboard
# moves at once. Extra arguments go to korvantix (e.g. --size 800x480, --language ru).
# Without a display it writes a screenshot of the dashboard ten minutes into the drive.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh build

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORV_BUILD_TESTS=OFF -DKORV_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"

demo=build/demo.nm
if [ ! -s "$demo" ]; then
  build/bin/korvantix-sim --duration 3600 --interval 1 --seed 7 --output "$demo"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: writing build/demo.png, the dashboard ten minutes into the drive."
  build/bin/korvantix --replay "$demo" --screenshot build/demo.png --after 600 "$@"
  exit 0
fi
exec build/bin/korvantix --replay "$demo" "$@"
