#!/usr/bin/env bash
# Installs, builds and runs every test. --sanitize runs them in the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(bash scripts/build.sh "$@" | tail -n 1)
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
