#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy over the sources of the platform layers, the engine, the game
# and the tools, read from the compile commands of the given build folder; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: check-tidy.sh <build folder with compile_commands.json>}
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$(pwd)/(platform|engine|game|tools)/.*\.cpp$" >"$build/tidy.log" 2>&1 || {
  grep -E 'error:|warning:' "$build/tidy.log" | sort -u
  exit 1
}
