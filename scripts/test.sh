#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# every test through ctest, then runs the fuzz targets (the NMEA parser, the file readers) for a
# bounded time, and ends with the summary: the skipped tests and their reasons, the failed
# ones, the fuzzing, and a last line "N passed, N failed, N skipped". A failing test or fuzz
# target fails the script; the fuzzing runs and the summary is printed either way.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

jobs=$(nproc)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORV_SANITIZE=ON -DKORV_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest_output=build-asan/ctest-output.txt
ctest_status=0
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600 2>&1 | tee "$ctest_output" ||
  ctest_status=$?

fuzz_status=-
if [ -f fuzz/run.sh ]; then
  fuzz_status=0
  bash fuzz/run.sh build-fuzz "${KORV_FUZZ_SECONDS:-60}" || fuzz_status=$?
fi

bash scripts/test-summary.sh build-asan "$ctest_output" "$ctest_status" "$fuzz_status"
if [ "$ctest_status" -ne 0 ]; then
  exit "$ctest_status"
fi
if [ "$fuzz_status" != - ] && [ "$fuzz_status" -ne 0 ]; then
  exit "$fuzz_status"
fi
