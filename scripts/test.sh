#!/usr/bin/env bash
# Builds QuarnTessel twice (optimised, and with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every test in both builds. Tests that draw or start the game run under a virtual display.
# A third build, with clang, makes only the libFuzzer binaries and runs each for a short bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

run_tests() {
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir "$1" --output-on-failure --timeout 300 -j "$jobs"
}

configure_and_build build/release -DCMAKE_BUILD_TYPE=Release
configure_and_build build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_SANITIZE=ON -DQT_BUILD_BENCH=OFF
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQT_FUZZ=ON -DQT_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzz_targets

status=0
run_tests build/release || status=1
run_tests build/sanitize || status=1
ctest --test-dir build/fuzz -L fuzz --output-on-failure -j "$jobs" || status=1
exit $status
