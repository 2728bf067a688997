#!/usr/bin/env bash
# Installs what Vellix needs, builds it and plays: in a window when a display is present, headless
# otherwise. Arguments are passed on to the game (./run.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

vellix_ensure_packages
vellix_build default
exec build/app/vellix "$@"
