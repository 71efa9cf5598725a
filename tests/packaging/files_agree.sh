#!/usr/bin/env bash
# The desktop entry, the AppStream file and the screenshots name one another: a
# mismatch shows up only on a learner's desktop (no icon, no software-centre page, a broken picture), so
# it is caught here.
#   files_agree.sh <source folder> <application id> <project version>
set -uo pipefail
src=$1
app_id=$2
version=$3
desktop=$src/packaging/$app_id.desktop
metainfo=$src/packaging/$app_id.metainfo.xml
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for file in "$desktop" "$metainfo"; do
  [ -f "$file" ] || { echo "FAIL: $file is missing"; exit 1; }
done

key() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$desktop"; }
[ "$(key Name)" = Velmo ] || fail "desktop entry Name is '$(key Name)'"
[ "$(key Icon)" = "$app_id" ] || fail "desktop entry Icon '$(key Icon)' is not the installed icon $app_id"
# Users start the launcher (installed as bin/velmo), never the program itself: only the launcher
# prepares the working folder the program needs.
[ "$(key Exec)" = velmo ] || fail "desktop entry Exec '$(key Exec)' is not the launcher 'velmo'"
[ "$(key Terminal)" = false ] || fail "desktop entry must not ask for a terminal"
grep -Eq '(^|;)Education;' <<<"$(key Categories)" || fail "desktop entry is not in the Education category"
for localised in 'GenericName\[ru\]' 'Comment\[ru\]' Comment 'Keywords\[ru\]'; do
  [ -n "$(key "$localised")" ] || fail "desktop entry lacks $localised"
done

grep -q "<id>$app_id</id>" "$metainfo" || fail "AppStream id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "AppStream launchable is not $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" ||
  fail "AppStream releases lack the project's version $version"
grep -q '<binary>velmo</binary>' "$metainfo" || fail "AppStream does not provide the binary velmo"

# Every screenshot a software centre shows must be a committed file.
shots=$(grep -o 'docs/screenshots/[^<"]*' "$metainfo")
[ -n "$shots" ] || fail "AppStream lists no screenshots"
for shot in $shots; do
  [ -f "$src/$shot" ] || fail "AppStream screenshot $shot is not in the checkout"
done
for shot in $(grep -o 'docs/screenshots/[^]()"`[:space:]]*\.png' "$src/README.md" 2>/dev/null); do
  [ -f "$src/$shot" ] || fail "README shows $shot, which is not in the checkout"
done


if [ "$failures" -ne 0 ]; then
  echo "$failures mismatch(es)"
  exit 1
fi
echo "desktop entry, AppStream file and screenshots agree on $app_id $version"
