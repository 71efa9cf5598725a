#!/usr/bin/env bash
# The include directions of the house: the libraries below the window layer never include a header of
# it, the core includes nobody, only the shell includes the main window's headers, and the feature
# folders of the window layer include each other without a circle.
set -uo pipefail
src=$1/src
cd "$src" || exit 1

# Every project header by name, with the folder it lives in (relative to src).
declare -A home
while IFS= read -r header; do
  home[$(basename "$header")]=$(dirname "$header")
done < <(find . -name '*.h' -printf '%P\n')

failed=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r file; do
  from=$(dirname "$file")
  while IFS= read -r name; do
    to=${home[$name]:-}
    [ -n "$to" ] || continue # a system or Qt header
    case "$from" in
    app) ;;
    app/*)
      if [ "$to" = app ]; then
        echo "$file includes the shell's $name: a page gets what it needs from the shell, never the window"
        failed=1
      elif [[ $to == app/* && $to != "$from" ]]; then
        echo "${from#app/} ${to#app/}" >>"$edges"
      fi
      ;;
    core)
      if [ "$to" != core ]; then
        echo "$file includes $to/$name: the core includes nothing of the program"
        failed=1
      fi
      ;;
    *)
      if [[ $to == app || $to == app/* ]]; then
        echo "$file includes the window layer's $name: the arrows point down only"
        failed=1
      fi
      ;;
    esac
  done < <(grep -hoE '^#include "[^"]+"' "$file" | sed -E 's/#include "(.*)"/\1/')
done < <(find . \( -name '*.h' -o -name '*.cpp' \) -printf '%P\n')

# tsort names a circle among the folders, if there is one.
if ! loops=$(sort -u "$edges" | tsort 2>&1 >/dev/null) || [ -n "$loops" ]; then
  echo "the feature folders of the window layer include each other in a circle:"
  echo "$loops"
  failed=1
fi
[ $failed -eq 0 ] && echo "includes point down; the window layer's folders form no circle"
exit $failed
