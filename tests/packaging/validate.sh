#!/usr/bin/env bash
# Runs the validator that desktops (desktop) or software centres (appstream) apply to a shipped file.
#   validate.sh desktop|appstream <file>
set -euo pipefail
kind=$1
file=$2
case "$kind" in
  desktop) tool=desktop-file-validate; run=(desktop-file-validate "$file") ;;
  # --no-net: the screenshots' web addresses are checked for form only, so the test needs no network.
  appstream) tool=appstreamcli; run=(appstreamcli validate --no-net --no-color --explain "$file") ;;
  *) echo "validate.sh: unknown kind $kind" >&2; exit 2 ;;
esac
if ! command -v "$tool" >/dev/null; then
  echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
# A warning is a fault here too: desktops act on what they warn about, or soon stop accepting it.
output=$("${run[@]}" 2>&1) || { echo "$output"; exit 1; }
echo "$output"
if [ "$kind" = desktop ] && grep -q 'warning:' <<<"$output"; then
  exit 1
fi
echo "$tool: $file is valid"
