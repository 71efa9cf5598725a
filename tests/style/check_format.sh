#!/usr/bin/env bash
# Every C++ file of the project is formatted as .clang-format says. A file that drifts is named with the
# command that mends it; outside a git checkout, or without clang-format, the check reports itself skipped.
set -uo pipefail
src=$1
cd "$src" || exit 1
command -v clang-format >/dev/null || { echo "clang-format is missing: bash scripts/install-deps.sh"; exit 77; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git checkout"; exit 77; }
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
# One run over all files: clang-format names each file that drifts in its warnings.
out=$(clang-format --dry-run --Werror "${files[@]}" 2>&1)
if [ $? -ne 0 ]; then
  mapfile -t drift < <(grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: (warning|error)' <<<"$out" | cut -d: -f1 | sort -u)
  printf 'not formatted: %s\n' "${drift[@]}"
  echo "mend with: clang-format -i ${drift[*]}"
  exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"
