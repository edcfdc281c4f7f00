#!/usr/bin/env bash
# Installs, builds and starts the editor; arguments go to the program (a document path).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(bash scripts/build.sh | tail -n 1)
exec "$build/program/Tovane2" "$@"
