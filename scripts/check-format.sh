#!/usr/bin/env bash
# Fails when a C++ file of the tree does not match .clang-format, naming each line that differs.
set -euo pipefail
cd "$(dirname "$0")/.."
report=$(mktemp)
trap 'rm -f "$report"' EXIT
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  grep -oE '^[^:]+:[0-9]+' "$report" | sort -u | sed 's/$/: not formatted (clang-format -i)/'
  exit 1
fi
