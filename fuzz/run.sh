#!/bin/sh
# Builds the fuzz targets with clang and runs them one after the other: the NMEA parser, the
# readers of the settings, layout and image-set files, then the readers of the track and
# waypoint records, the waypoint XML and GPX, and the reader of 2-bit bitmaps.
#   fuzz/run.sh [BUILD_DIR] [SECONDS]
# BUILD_DIR defaults to build-fuzz beside this folder, SECONDS (the time of all together) to
# 60: the parser gets 3/10 of it, the archive readers 1/4, the three navigation readers and
# the bitmap reader share the rest. New inputs the fuzzers find go to BUILD_DIR/fuzz-corpus,
# BUILD_DIR/fuzz-corpus-archive and BUILD_DIR/fuzz-corpus-<target> (the seeds in fuzz/corpus
# stay as they are); a crashing input is written to BUILD_DIR/fuzz-artifacts and the script
# exits non-zero.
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
cmake --build "$build_dir" --target parser_fuzz archive_fuzz record_fuzz xml_fuzz gpx_fuzz twobit_fuzz

at_least_one() { [ "$1" -gt 0 ] && echo "$1" || echo 1; }
parser_seconds=$(at_least_one $(( seconds * 3 / 10 )))
archive_seconds=$(at_least_one $(( seconds / 4 )))
rest=$(( seconds - parser_seconds - archive_seconds ))
nav_seconds=$(at_least_one $(( rest / 4 )))

mkdir -p "$build_dir/fuzz-corpus" "$build_dir/fuzz-corpus-archive" "$build_dir/fuzz-artifacts"
"$build_dir/bin/parser_fuzz" \
  -max_total_time="$parser_seconds" -max_len=8192 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build_dir/fuzz-artifacts/" \
  "$build_dir/fuzz-corpus" "$here/corpus"
"$build_dir/bin/archive_fuzz" \
  -max_total_time="$archive_seconds" -max_len=16384 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build_dir/fuzz-artifacts/archive-" \
  "$build_dir/fuzz-corpus-archive" "$here/corpus/archive"
for target in record xml gpx twobit; do
  mkdir -p "$build_dir/fuzz-corpus-$target"
  "$build_dir/bin/${target}_fuzz" \
    -max_total_time="$nav_seconds" -max_len=16384 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build_dir/fuzz-artifacts/$target-" \
    "$build_dir/fuzz-corpus-$target" "$here/corpus/$target"
done
