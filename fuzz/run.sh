#!/bin/sh
# Builds the fuzz targets with clang and runs them one after the other: the NMEA parser, then
# the readers of the settings, layout and image-set files.
#   fuzz/run.sh [BUILD_DIR] [SECONDS]
# BUILD_DIR defaults to build-fuzz beside this folder, SECONDS (the time of both together) to
# 60; the parser gets half of it. New inputs the fuzzers find go to BUILD_DIR/fuzz-corpus and
# BUILD_DIR/fuzz-corpus-archive (the seeds in fuzz/corpus stay as they are); a crashing input
# is written to BUILD_DIR/fuzz-artifacts and the script exits non-zero.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build_dir=${1:-$source_dir/build-fuzz}
seconds=${2:-60}

case $seconds in
  ''|*[!0-9]*) echo "run.sh: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;;
esac

cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DKORV_BUILD_FUZZ=ON -DKORV_BUILD_TESTS=OFF -DKORV_BUILD_BENCH=OFF
cmake --build "$build_dir" --target parser_fuzz archive_fuzz

parser_seconds=$(( (seconds + 1) / 2 ))
archive_seconds=$(( seconds - parser_seconds ))
[ "$archive_seconds" -gt 0 ] || archive_seconds=1

mkdir -p "$build_dir/fuzz-corpus" "$build_dir/fuzz-corpus-archive" "$build_dir/fuzz-artifacts"
"$build_dir/bin/parser_fuzz" \
  -max_total_time="$parser_seconds" -max_len=8192 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build_dir/fuzz-artifacts/" \
  "$build_dir/fuzz-corpus" "$here/corpus"
exec "$build_dir/bin/archive_fuzz" \
  -max_total_time="$archive_seconds" -max_len=16384 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build_dir/fuzz-artifacts/archive-" \
  "$build_dir/fuzz-corpus-archive" "$here/corpus/archive"
