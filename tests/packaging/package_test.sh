#!/usr/bin/env bash
# Builds the package with CPack, unpacks it into a temporary root and runs the programs from
# there as an installed copy: no QZ_PROGRAM_DIR, so the data must be found through the install
# layout. Then checks the package and its metadata with lintian, desktop-file-validate and
# appstreamcli.
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/qzclient_*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root"

# The layout.
for path in usr/bin/qz usr/bin/qzclient usr/bin/qzloader \
    usr/share/qzclient/Demo1 usr/share/qzclient/60-qz-writer.rules \
    usr/share/qzclient/LangFRA.qm usr/share/qzclient/LangGER.qm usr/share/qzclient/LangChs.qm \
    usr/lib/qzclient/PlugIns/gzgl.so usr/share/qzclient/PlugIns/gzgl.so \
    usr/lib/udev/rules.d/60-qz-writer.rules \
    usr/share/applications/qzclient.desktop \
    usr/share/metainfo/org.example.qz_writer.qzclient.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/qzclient.svg usr/share/icons/hicolor/48x48/apps/qzclient.png \
    usr/share/man/man1/qz.1.gz usr/share/man/man1/qzclient.1.gz usr/share/man/man1/qzloader.1.gz \
    usr/share/doc/qzclient/copyright; do
  [[ -e $root/$path ]] || fail "$path is missing from the package"
done
grep -q 'RUN+="/usr/bin/qzloader --device' "$root/usr/lib/udev/rules.d/60-qz-writer.rules" ||
  fail "the installed udev rules do not run /usr/bin/qzloader"

# The installed programs, with a home of their own and no override of the program folder.
export HOME=$work/home XDG_DATA_HOME= XDG_STATE_HOME= XDG_CONFIG_HOME=
unset QZ_PROGRAM_DIR QZ_SYSTEM_ROOT
mkdir -p "$HOME"
qz=$root/usr/bin/qz
"$qz" --version | grep -q . || fail "qz --version printed nothing"
demo=$(ls "$root"/usr/share/qzclient/Demo1/*.gba | head -n 1)
"$qz" info --json "$demo" >"$work/info.json" || fail "qz info on $demo failed"
grep -q '"title"' "$work/info.json" || fail "qz info gave no title"
gzip -c "$demo" >"$work/game.gba.gz"
"$qz" info "$work/game.gba.gz" >"$work/info-gz.txt" 2>&1 ||
  { cat "$work/info-gz.txt" >&2; fail "the installed gzip plug-in was not found"; }
"$qz" virtual create "$work/writer" >/dev/null
"$qz" --device "virtual:$work/writer" status | grep -q "Found QZ cart" || fail "qz status on a fresh virtual writer"
"$qz" --device "virtual:$work/writer" --yes write "$demo" >/dev/null || fail "qz write from the install"
"$qz" --device "virtual:$work/writer" --yes recheck-sram >/dev/null || fail "recheck-sram from the install"
"$qz" --device "virtual:$work/writer" --yes recheck-sram >/dev/null || fail "the second recheck-sram found another pattern"
[[ ! -e $root/usr/share/qzclient/Sram.chk || -w $root/usr/share/qzclient ]] || fail "Sram.chk written into the install"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/qzclient" --help >/dev/null || fail "qzclient --help"
"$root/usr/bin/qzloader" --help >/dev/null || fail "qzloader --help"
for page in qz qzclient qzloader; do
  man -l "$root/usr/share/man/man1/$page.1.gz" >/dev/null 2>"$work/man.err" || fail "man $page"
  [[ ! -s $work/man.err ]] || { cat "$work/man.err" >&2; fail "man $page warns"; }
done

# The metadata and the package.
desktop-file-validate "$root/usr/share/applications/qzclient.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.qz_writer.qzclient.metainfo.xml" ||
  fail "AppStream metadata"
lintian --no-tag-display-limit "$deb" >"$work/lintian.txt" 2>&1 || true
if grep -q '^E: ' "$work/lintian.txt"; then
  cat "$work/lintian.txt" >&2
  fail "lintian reports errors"
fi
echo "package_test: $(basename "$deb") installs and runs"
