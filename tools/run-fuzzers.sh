#!/bin/sh
# Builds the libFuzzer targets of tests/fuzz with clang and runs each for a given time.
#
#   tools/run-fuzzers.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 60); no TARGET: every target. Each target starts from its
# seed corpus (tests/fuzz/corpus/TARGET, files of the project) and keeps what it finds
# in build/fuzz/corpus/TARGET; a crash is written to build/fuzz/artifacts/TARGET/ and
# makes the script fail. CC and CXX choose the compilers (default clang-14 and
# clang++-14), JOBS the build's parallelism (default 6). See docs/fuzzing.md.
set -eu

seconds=${1:-60}
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
jobs=${JOBS:-6}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="${CC:-clang-14}" -DCMAKE_CXX_COMPILER="${CXX:-clang++-14}" \
  -DQUORLIN_FUZZ=ON -DQUORLIN_TESTS=OFF -DQUORLIN_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz -j "$jobs"

if [ $# -eq 0 ]; then
  set -- $(cd "$root/tests/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi

failed=""
for target in "$@"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  seeds="$root/tests/fuzz/corpus/$target"
  [ -d "$seeds" ] || seeds=""
  echo "== $target: $seconds s"
  if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" $seeds \
      >"$build/$target.log" 2>&1; then
    failed="$failed $target"
    tail -n 40 "$build/$target.log"
  fi
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|Done [0-9]+ runs)' "$build/$target.log" | tail -n 2 || true
done

if [ -n "$failed" ]; then
  echo "fuzzing found faults in:$failed (inputs in $build/artifacts)"
  exit 1
fi
echo "fuzzing found nothing"
