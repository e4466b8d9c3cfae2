#!/usr/bin/env bash
# Prints the closing summary of a test run: the skipped tests with the reason each gave, the
# failed ones, the fuzzing's outcome, and last one line "N passed, N failed, N skipped".
# Usage: scripts/test-summary.sh BUILD_DIR CTEST_OUTPUT CTEST_STATUS FUZZ_STATUS
#   CTEST_OUTPUT is what ctest printed; FUZZ_STATUS is the fuzzing's exit status, or "-" when
#   it did not run.
set -uo pipefail

build=$1
output=$2
ctest_status=$3
fuzz_status=${4:--}
log=$build/Testing/Temporary/LastTest.log

# "100% tests passed, 0 tests failed out of 967"
total=$(sed -n 's/.*tests failed out of \([0-9][0-9]*\).*/\1/p' "$output" | tail -n 1)
failed=$(sed -n 's/.*passed, \([0-9][0-9]*\) tests* failed out of.*/\1/p' "$output" | tail -n 1)
skipped=$(grep -c '^[[:space:]]*[0-9][0-9]* - .*(Skipped)$' "$output" || true)
not_run=$(grep -c '^[[:space:]]*[0-9][0-9]* - .*(\(Not Run\|Disabled\))$' "$output" || true)

echo
echo "==================== test summary ===================="
if [ -z "$total" ]; then
  echo "ctest gave no result (exit status $ctest_status): the build or the test list failed."
  total=0
  failed=0
fi

if [ "$skipped" -gt 0 ]; then
  echo "Skipped ($skipped):"
  # The reason is what a test printed between gtest's "Skipped" line and its "[  SKIPPED ]".
  awk '
    /^[0-9]+\/[0-9]+ Testing: / { name = $3; reason = ""; inReason = 0; next }
    /: Skipped$/ { inReason = 1; next }
    inReason && /^\[  SKIPPED \]/ {
      inReason = 0
      gsub(/^[ \t]+|[ \t]+$/, "", reason)
      if (reason == "") reason = "(no reason given)"
      printf "  %s: %s\n", name, reason
      next
    }
    inReason { reason = reason (reason == "" ? "" : " ") $0 }
  ' "$log" 2>/dev/null | sort -u
fi
if [ "$failed" -gt 0 ]; then
  echo "Failed ($failed):"
  sed -n '/The following tests FAILED:/,/^Errors while running CTest/p' "$output" |
    grep -E '^[[:space:]]*[0-9]+ - ' | sed 's/^[[:space:]]*/  /'
fi
if [ "$not_run" -gt 0 ]; then
  echo "Not run: $not_run (listed by ctest above)"
fi
case $fuzz_status in
  -) echo "Fuzzing: not run" ;;
  0) echo "Fuzzing: passed" ;;
  *) echo "Fuzzing: FAILED (exit status $fuzz_status; inputs in build-fuzz/fuzz-artifacts)" ;;
esac
passed=$((total - failed - skipped - not_run))
[ "$passed" -ge 0 ] || passed=0
echo "$passed passed, $failed failed, $skipped skipped"
