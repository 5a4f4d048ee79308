#!/usr/bin/env bash
# Usage: validate_dist.sh desktop|metainfo|manual
# Runs Debian's validator on the desktop entry, the AppStream metadata or the manual page in dist/.
# Exits 77 (skipped) with a line when the validator is not installed.
set -euo pipefail
dist=$(cd "$(dirname "$0")/../../dist" && pwd)
need() { command -v "$1" >/dev/null || { echo "SKIPPED: $1 is missing (apt-get install $2)"; exit 77; }; }
case $1 in
  desktop)
    need desktop-file-validate desktop-file-utils
    out=$(desktop-file-validate "$dist/ekimae.desktop" 2>&1) ;;
  metainfo)
    need appstreamcli appstream
    # Every hint but the pedantic ones counts, warnings and infos too.
    out=$(appstreamcli validate --no-net --no-color "$dist/org.ekimae.Ekimae.metainfo.xml" 2>&1) ||
      { echo "$out"; exit 1; }
    out=$(grep -E '^[EWI]: ' <<<"$out" || true) ;;
  manual)
    need groff groff-base
    need man man-db
    out=$(groff -ww -man -Tutf8 -z "$dist/ekimae.6" 2>&1
          LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$dist/ekimae.6" 2>&1 >/dev/null) ;;
  *) echo "usage: validate_dist.sh desktop|metainfo|manual" >&2; exit 2 ;;
esac
if [ -n "$out" ]; then
  echo "$out"
  exit 1
fi
echo "$1: valid"
