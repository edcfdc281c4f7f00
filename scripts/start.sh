#!/usr/bin/env bash
# Installs, builds what the editor needs and starts it; arguments go to the program (a
# document path). The tests and benchmarks are left to scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(bash scripts/build.sh Tovane2 | tail -n 1)
exec "$build/program/Tovane2" "$@"
