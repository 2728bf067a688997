#!/usr/bin/env bash
# Installs what Vellix needs, builds it and runs every test through CTest.
#   ./test.sh               optimised build with debug info (build/)
#   ./test.sh --sanitize    AddressSanitizer + UndefinedBehaviorSanitizer build (build-sanitize/)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

preset=default
if [ "${1:-}" = "--sanitize" ]; then
  preset=sanitize
  shift
fi

vellix_ensure_packages
vellix_build "$preset"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --preset "$preset" -j "$jobs" "$@"
