#!/usr/bin/env bash
# Installs what is missing, builds Korvantix, writes a demo journey with korvantix-sim and
# shows it decoded by korvantix-nmea.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh build

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORV_BUILD_TESTS=OFF -DKORV_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"

demo=build/demo.nm
build/bin/korvantix-sim --duration 600 --interval 1 --seed 1 --output "$demo"
build/bin/korvantix-nmea "$demo"
