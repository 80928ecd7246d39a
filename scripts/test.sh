#!/usr/bin/env bash
# Builds QuarnTessel four times and runs every test and check:
#  - optimised (gcc): every test;
#  - AddressSanitizer and UndefinedBehaviorSanitizer (gcc): every test;
#  - ThreadSanitizer (clang, the whole tree, benchmarks included, so the tree also builds warning-free with
#    clang): the unit and net tests, but those labelled no-tsan;
#  - libFuzzer (clang, only the fuzz targets): each fuzz target for a short bounded time;
# then the format, clang-tidy and public-header checks. Tests that draw or start the game run under a
# virtual display. Fails when any build, test or check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
}

run_tests() {
  local dir=$1; shift
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir "$dir" --output-on-failure --timeout 300 -j "$jobs" "$@"
}

configure build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
configure build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_SANITIZE=ON -DQT_BUILD_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
CC=clang CXX=clang++ configure build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_TSAN=ON
cmake --build build/tsan -j "$jobs"
CC=clang CXX=clang++ configure build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_FUZZ=ON -DQT_BUILD_BENCH=OFF
cmake --build build/fuzz -j "$jobs" --target fuzz_targets

failed_steps=()
step() {
  "$@" || failed_steps+=("$*")
}

step scripts/check-format.sh
step scripts/check-public-headers.sh
step scripts/check-tidy.sh build/tsan
step run_tests build/release
step run_tests build/sanitize
step run_tests build/tsan -L 'unit|net' -LE no-tsan
step ctest --test-dir build/fuzz -L fuzz --output-on-failure -j "$jobs"

# The end of the log names what failed, so that a shortened log still says it.
if ((${#failed_steps[@]})); then
  for failed in "${failed_steps[@]}"; do
    echo "FAILED: $failed"
  done
  for dir in build/release build/sanitize build/tsan build/fuzz; do
    list=$dir/Testing/Temporary/LastTestsFailed.log
    [[ -s $list ]] && sed "s|^|  failed in $dir: |" "$list"
  done
  exit 1
fi
echo "Every build, check and test passed."
