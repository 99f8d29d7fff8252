#!/usr/bin/env bash
# The checks of what the install and the Debian package carry (ctest, label package):
#   check-package.sh desktop  FILE   desktop-file-validate on the desktop entry
#   check-package.sh appstream FILE  appstreamcli on the AppStream metadata
#   check-package.sh manual   FILE   the manual page formats without a warning
#   check-package.sh deb BUILD_DIR   makes the package with CPack, unpacks it with dpkg-deb
#                                    into a temporary folder and runs the unpacked program
#                                    headless to the lobby
# Exits 77 (ctest's skip) when the tool a check needs is not on the machine.
set -u
skip() { echo "skipped: $1 is not installed"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

mode=$1 arg=$2
case $mode in
desktop)
  command -v desktop-file-validate >/dev/null || skip desktop-file-validate
  out=$(desktop-file-validate "$arg" 2>&1)
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  ;;
appstream)
  command -v appstreamcli >/dev/null || skip appstreamcli
  appstreamcli validate --no-net --explain "$arg" || fail "appstreamcli refuses $arg"
  ;;
manual)
  command -v man >/dev/null || skip man
  out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$arg" 2>&1 >/dev/null)
  [ -z "$out" ] || fail "the manual page: $out"
  ;;
deb)
  command -v dpkg-deb >/dev/null || skip dpkg-deb
  command -v dpkg-shlibdeps >/dev/null || skip dpkg-shlibdeps
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  (cd "$arg" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack"; }
  debs=("$tmp"/out/quorlin_*_*.deb)
  [ -f "${debs[0]}" ] || fail "no quorlin_<version>_<arch>.deb in $(ls "$tmp/out")"
  deb=${debs[0]}
  depends=$(dpkg-deb -f "$deb" Depends)
  for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libc6; do
    [[ $depends == *"$lib "* || $depends == *"$lib," || $depends == *"$lib" ]] ||
      fail "Depends lacks $lib: $depends"
  done
  dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb -x"
  for f in usr/bin/quorlin usr/share/applications/com.brivex.cotuong.desktop \
    usr/share/metainfo/com.brivex.cotuong.metainfo.xml usr/share/man/man6/quorlin.6.gz \
    usr/share/icons/hicolor/16x16/apps/quorlin.png usr/share/icons/hicolor/512x512/apps/quorlin.png \
    usr/share/quorlin/Quorlin/res/GUILobby.csb; do
    [ -e "$tmp/root/$f" ] || fail "the package lacks /$f"
  done
  printf 'wait-layer 4\nexpect-layer 4\nquit\n' >"$tmp/lobby.txt"
  "$tmp/root/usr/bin/quorlin" --headless --data-dir "$tmp/data" --script "$tmp/lobby.txt" ||
    fail "the unpacked program did not reach the lobby (status $?)"
  version=$("$tmp/root/usr/bin/quorlin" --version)
  [ "$version" = "quorlin $(dpkg-deb -f "$deb" Version)" ] || fail "--version says '$version'"
  ;;
*)
  fail "unknown check '$mode'"
  ;;
esac
echo "ok: $mode"
