#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or build-asan/ with
# --sanitize). Other arguments name the targets to build; without any, everything is built.
# Prints the build folder on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
flags=()
targets=()
for arg in "$@"; do
  if [ "$arg" = "--sanitize" ]; then
    build=build-asan
    flags+=(-DTOVANE2_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  else
    targets+=(--target "$arg")
  fi
done

bash scripts/install-deps.sh >&2
cmake -S . -B "$build" -G Ninja "${flags[@]}" >&2
cmake --build "$build" "${targets[@]}" >&2
echo "$build"
