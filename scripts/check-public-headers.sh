#!/usr/bin/env bash
# A library's include folder is its public face: each header there must be used from outside the library
# (by a higher layer, a tool, a benchmark or the support folder shared by tests and benchmarks; tests
# themselves do not count), directly or through another public header that is. A header only the
# library itself includes belongs beside its sources. Lists each one and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

includes_of() {
  grep -hoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$@" 2>/dev/null | sed -E 's/.*"(.*)"/\1/' || true
}

# check_library <library folder> <include folder>
check_library() {
  local root=$1 include=$2
  local -A used=()
  local -a queue=() outside=()
  mapfile -t outside < <(git ls-files '*.cpp' '*.h' | grep -vE "^(${root}/|tests/)")
  mapfile -t queue < <(includes_of "${outside[@]}" | sort -u)
  while [ ${#queue[@]} -gt 0 ]; do
    local header=${queue[0]}
    queue=("${queue[@]:1}")
    if [ -f "$include/$header" ] && [ -z "${used[$header]:-}" ]; then
      used[$header]=1
      mapfile -t -O "${#queue[@]}" queue < <(includes_of "$include/$header")
    fi
  done
  local found=0
  while read -r header; do
    if [ -z "${used[$header]:-}" ]; then
      echo "$include/$header: used only inside $root; move it beside its sources"
      found=1
    fi
  done < <(cd "$include" && git ls-files '*.h')
  return $found
}

status=0
check_library engine engine/Include || status=1
for layer in platform/*/; do
  layer=${layer%/}
  [ -d "$layer/include" ] || continue
  check_library "$layer" "$layer/include" || status=1
done
exit $status
