#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the project is not formatted as .clang-format says.
#   scripts/check_format.sh [clang-format]     (fix with: clang-format -i FILE...)
set -euo pipefail
cd "$(dirname "$0")/.."
formatter="${1:-clang-format}"

mapfile -t files < <(find engine game render app tests bench -name '*.h' -o -name '*.cpp' | sort)
# One run over every file; each formatting difference is reported as "file:line:col: error: ...".
report=$("$formatter" --dry-run --Werror "${files[@]}" 2>&1 || true)
mapfile -t unformatted < <(grep -oE '^[^:]+\.(h|cpp):[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "not formatted (run: $formatter -i ${unformatted[*]}):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
if grep -q . <<<"$report"; then
  echo "$formatter failed:"
  echo "$report" | head -5
  exit 1
fi
echo "all ${#files[@]} sources formatted"
