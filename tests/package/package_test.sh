#!/bin/sh
# The Debian package as a user gets it: built from this tree, checked by
# lintian and the desktop-entry and AppStream validators, installed on this
# machine, started from its menu entry on an X desktop and natively on a
# headless Wayland compositor, asked its version, then purged without a
# trace. Needs root (it installs and removes the package).
set -eu
cd "$(dirname "$0")/../.."
fail() { echo "package_test: $*" >&2; exit 1; }

# A zendrilo already on this machine is someone's: say so and leave it.
if dpkg-query -W -f='${Status}' zendrilo 2>/dev/null | grep -q "ok installed"; then
    fail "zendrilo $(dpkg-query -W -f='${Version}' zendrilo) is installed on this machine; remove it first (apt purge zendrilo)"
fi

work=$(mktemp -d)
installed_by_test=no
# Whatever fails after the install, the package goes again.
cleanup() {
    if [ "$installed_by_test" = yes ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq zendrilo >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

sh tools/package.sh >"$work/package.out" || fail "the package was not built"
deb=$(tail -n 1 "$work/package.out")
[ -f "$deb" ] || fail "no package was built"
version=$(dpkg-deb -f "$deb" Version)
if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log" >&2
    fail "lintian reports errors or warnings"
fi
dpkg-deb -x "$deb" "$work/root"
desktop_file=$(ls "$work"/root/usr/share/applications/*.desktop)
desktop-file-validate "$desktop_file" || fail "the desktop entry is not valid"
metainfo=$(ls "$work"/root/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" || fail "the AppStream metadata is not valid"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata does not carry version $version"

installed_by_test=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null || fail "the package does not install"
dpkg -L zendrilo >"$work/installed"

[ "$(env -u DISPLAY -u WAYLAND_DISPLAY zendrilo --version)" = "Zendrilo $version" ] ||
    fail "zendrilo --version does not print Zendrilo $version"
[ "$(zendrilo-calc --version)" = "zendrilo-calc $version" ] || fail "zendrilo-calc --version is not $version"
man -w zendrilo >/dev/null && man -w zendrilo-calc >/dev/null || fail "a manual page is missing"
installed_desktop=/usr/share/applications/$(basename "$desktop_file")
[ -f "$installed_desktop" ] || fail "no desktop entry installed"

# The design file's type: known by its name, opened by the program's entry.
probe="$work/prueba.zendrilo"
echo '{}' >"$probe"
filetype=$(XDG_CURRENT_DESKTOP= xdg-mime query filetype "$probe")
[ "$filetype" = application/x-zendrilo ] || fail "a .zendrilo file's type is '$filetype', not application/x-zendrilo"
handler=$(XDG_CURRENT_DESKTOP= xdg-mime query default application/x-zendrilo)
[ "$handler" = "$(basename "$desktop_file")" ] ||
    fail "application/x-zendrilo opens with '$handler', not $(basename "$desktop_file")"

sh tests/xvfb/with_desktop.sh sh tests/package/installed_window_test.sh "$installed_desktop"
sh tests/package/wayland_smoke_test.sh /usr/bin/zendrilo

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq zendrilo >/dev/null || fail "the package does not purge"
installed_by_test=no
left=""
while IFS= read -r path; do
    if [ -L "$path" ] || [ -f "$path" ]; then left="$left $path"; fi
done <"$work/installed"
[ -z "$left" ] || fail "left behind after purge:$left"
echo "package_test: $(basename "$deb") built lintian-clean, installed, ran on X and Wayland, purged without a trace"
