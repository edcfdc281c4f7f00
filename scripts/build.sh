#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or build-asan/ with
# --sanitize). Prints the build folder on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  flags+=(-DTOVANE2_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi

bash scripts/install-deps.sh >&2
cmake -S . -B "$build" -G Ninja "${flags[@]}" >&2
cmake --build "$build" >&2
echo "$build"
