#!/usr/bin/env bash
# Usage: install_test.sh BUILD_DIR CONFIGURED_DATA_DIR
#
# Installs the build into temporary DESTDIRs under two prefixes (/opt/ekimae by cmake --install;
# /usr from the package that scripts/package makes of the build, or by cmake --install where
# dpkg-deb is missing), runs each installed program headless from another working folder and
# checks that it draws the same title as the build folder's program (so it found its content
# through its own path) and prints the version that the package, the metadata and the manual
# page carry. The package's own checks (version,
# section, Depends) are skipped with a line where dpkg-deb is missing.
# A program with no content anywhere must name the folders it tried and exit 1.
set -euo pipefail
build=$(cd "$1" && pwd) configured_data=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset EKIMAE_ASSET_ROOT
mkdir "$work/elsewhere"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The title after 120 frames, the same way every run: fixed seed, frame time, language, no saves.
title() {
  local program=$1 picture=$2
  rm -rf "$work/data" && mkdir "$work/data"
  (cd "$work/elsewhere" && "$program" --headless --seed 1 --fixed-dt 0.016667 --lang en --data-dir "$work/data" \
    --frames 120 --screenshot "$picture" >"$work/run.log" 2>&1) || { cat "$work/run.log"; return 1; }
}
title "$build/ekimae" "$work/title_build.png"
version=$("$build/ekimae" --version | sed -n 's/^ekimae //p')
[ -n "$version" ] || fail "--version prints no version"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root/dist/org.ekimae.Ekimae.metainfo.xml" | head -n 1)
[ "$release" = "$version" ] || fail "the newest release of the metadata is $release, the program is $version"
grep -q "^\.TH EKIMAE 6 [^ ]* \"ekimae $version\"" "$root/dist/ekimae.6" || fail "the manual page is not of version $version"
grep -q "^ekimae ($version)" "$root/dist/debian/changelog" || fail "the changelog does not begin with version $version"
# The manual page names every option and command --help lists, and every key of a game.
manual=$(sed 's/\\-/-/g' "$root/dist/ekimae.6")
help=$("$build/ekimae" --help)
for word in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u) \
            $(sed -n '/^Commands:/,/^Keys/p' <<<"$help" | grep -oE '^  [a-z][a-z-]+' | sort -u) \
            $(sed -n '/^Keys in a game:/,$p' <<<"$help" | tail -n +2 | cut -c3-22 | tr ',' ' ' | grep -oE '[A-Za-z0-9?+]+' | sort -u); do
  grep -qF -- "$word" <<<"$manual" || fail "the manual page does not mention $word"
done

# check_install NAME TREE PREFIX: the installed program, content and desktop files under TREE/PREFIX.
check_install() {
  local name=$1 tree=$2 prefix=$3 program=""
  for dir in games bin; do [ -x "$tree$prefix/$dir/ekimae" ] && program="$tree$prefix/$dir/ekimae"; done
  if [ -z "$program" ]; then fail "$name: no program in $tree$prefix/games or bin"; return; fi
  local share="$tree$prefix/share"
  for file in applications/ekimae.desktop metainfo/org.ekimae.Ekimae.metainfo.xml icons/hicolor/scalable/apps/ekimae.svg \
              icons/hicolor/16x16/apps/ekimae.png icons/hicolor/512x512/apps/ekimae.png; do
    [ -f "$share/$file" ] || fail "$name: $file is not installed"
  done
  ls "$share"/man/man6/ekimae.6* >/dev/null 2>&1 || fail "$name: the manual page is not installed"
  if find "$tree" -path '*/ekimae/test' | grep -q .; then fail "$name: the pictures for checking the art are installed"; fi
  [ "$("$program" --version)" = "ekimae $version" ] || fail "$name: --version prints $("$program" --version)"
  if ! title "$program" "$work/title_$name.png"; then
    fail "$name: the installed program did not run"
  elif ! cmp -s "$work/title_build.png" "$work/title_$name.png"; then
    fail "$name: the installed program draws another picture than the build's title"
  else
    echo "ok: $name ($program) draws the title"
  fi
}

# install_under PREFIX: cmake --install into a DESTDIR, then the checks.
install_under() {
  local tree="$work/destdir${1//\//_}"
  DESTDIR="$tree" cmake --install "$build" --prefix "$1" >/dev/null
  check_install "prefix${1//\//_}" "$tree" "$1"
}

install_under /opt/ekimae
# The second prefix, /usr, comes from the package where it can be made.
if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  deb=$("$root/scripts/package" --build-dir "$build" --out "$work" --no-lintian)
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"
  [ "$(dpkg-deb -f "$deb" Section)" = "games" ] || fail "the package is not in section games"
  depends=$(dpkg-deb -f "$deb" Depends)
  for library in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 fonts-mplus; do
    [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
  done
  dpkg-deb -x "$deb" "$work/unpacked"
  check_install package "$work/unpacked" /usr
else
  echo "SKIPPED: the package part (dpkg-deb or dpkg-shlibdeps is missing: apt-get install dpkg-dev)"
  install_under /usr
fi

# Alone, away from any content: one line naming the folders tried, exit 1.
if [ -e "$configured_data" ]; then
  echo "SKIPPED: a program without content (the configured data folder $configured_data exists on this machine)"
else
  mkdir "$work/alone" && cp "$build/ekimae" "$work/alone/"
  status=0
  (cd "$work/elsewhere" && "$work/alone/ekimae" --headless --frames 2 >"$work/alone.log" 2>&1) || status=$?
  [ "$status" = 1 ] || fail "a program without content exits with $status"
  [[ $(cat "$work/alone.log") == *"\"$work/alone/assets\""*"\"$configured_data\""* ]] ||
    fail "a program without content does not name the folders tried: $(cat "$work/alone.log")"
fi

[ "$failures" = 0 ] || exit 1
echo "install: all checks passed"
