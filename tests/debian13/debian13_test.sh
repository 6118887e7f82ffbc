#!/bin/sh
# The project on Debian 13 as well: a minimal Debian 13 root made with
# mmdebstrap from the package source this machine's apt already uses, the
# run and test packages installed in it, then inside it the plain build
# with warnings as errors, its ctest suite (the X11 tests included), the
# package step (built there, lint-clean, installed, started, purged) and the
# run command's build. The
# root is removed afterwards, also when a step fails. Downloaded packages
# are kept in /var/cache/zendrilo-debian13 for the next run on this machine,
# and the root's builds share a compiler cache of their own, kept in the
# checkout (build-ccache/debian13, see tools/compiler_cache.sh).
# Needs root.
set -eu
cd "$(dirname "$0")/../.."
. tools/source_tree.sh
. tools/compiler_cache.sh
say() { echo "debian13_test: $*" >&2; }

[ "$(id -u)" -eq 0 ] || { say "cannot run: it needs root to make a Debian 13 root and mount /proc and /dev in it"; exit 1; }
command -v mmdebstrap >/dev/null || { say "cannot run: mmdebstrap is missing (sh tools/setup.sh test installs it)"; exit 1; }

# The host's own Debian source, as apt sees it: the repository that serves
# this release's main suite.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(TARGET_OF)' 2>/dev/null |
    awk -v suite="$codename" '$2 == suite && $3 == "deb" { print $1; exit }')
[ -n "$mirror" ] || { say "cannot run: no Debian package source for '$codename' in this machine's apt configuration"; exit 1; }

cache=/var/cache/zendrilo-debian13
root=$(mktemp -d /var/tmp/zendrilo-debian13.XXXXXX)
log=$(mktemp /var/tmp/zendrilo-debian13-log.XXXXXX)
cleanup() {
    mounted=""
    for mount in "$root/ccache" "$root/dev" "$root/proc" "$root/sys"; do
        if mountpoint -q "$mount" 2>/dev/null; then umount -R -l "$mount" 2>/dev/null || true; fi
        if mountpoint -q "$mount" 2>/dev/null; then mounted="$mounted $mount"; fi
    done
    # The compiler cache is a folder of this machine's disk, mounted in:
    # removing the root while it is still there would empty the cache.
    if [ -n "$mounted" ]; then
        say "left $root in place: still mounted:$mounted"
    else
        rm -rf --one-file-system "$root"
    fi
    rm -f "$log"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
started=$(date +%s)

mkdir -p "$cache"
packages=$(sh tools/setup.sh list test | tr ' ' ',')
if ! mmdebstrap --variant=apt --mode=root --include="$packages" \
    --aptopt='APT::Install-Recommends "false"' \
    --skip=download/empty --skip=essential/unlink \
    --setup-hook='mkdir -p "$1"/var/cache/apt/archives/' \
    --setup-hook="sync-in $cache /var/cache/apt/archives/" \
    --customize-hook="sync-out /var/cache/apt/archives $cache" \
    trixie "$root" "$mirror" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    say "the Debian 13 root could not be made from $mirror"
    exit 1
fi
rooted=$(date +%s)
say "Debian 13 root from $mirror in $((rooted - started)) s"

# The sources as the package step takes them.
mkdir "$root/src" "$root/copy"
copy_sources "$root/src" "$root/copy"
rm -rf "$root/copy"

mkdir -p "$ZENDRILO_CCACHE_ROOT/debian13" "$root/ccache"
mount --bind "$ZENDRILO_CCACHE_ROOT/debian13" "$root/ccache"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount --rbind /sys "$root/sys"
mount --make-rslave "$root/sys"

chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    CCACHE_DIR=/ccache CCACHE_BASEDIR=/src CCACHE_NOHASHDIR="$CCACHE_NOHASHDIR" \
    CCACHE_SLOPPINESS="$CCACHE_SLOPPINESS" CCACHE_MAXSIZE="$CCACHE_MAXSIZE" /bin/sh -eu -c '
    ccache -z >/dev/null
    cd /src
    echo "debian13_test: $(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(dpkg-query -W -f="\${Version}" qt6-base-dev), $(g++ --version | head -n 1)"
    # The heavy headers precompiled: the plain build on the host is the one
    # that shows each file includes what it uses.
    cmake --preset plain -DZENDRILO_WERROR=ON -DZENDRILO_BUILD_OPTIONS_TEST=OFF -DZENDRILO_PCH=ON >/dev/null
    cmake --build --preset plain
    ctest --preset plain
    sh tests/package/package_test.sh
    # What the README'"'"'s run command builds: the program alone. With the
    # plain build'"'"'s settings it compiles nothing the plain build did not:
    # the cache gives it those objects.
    cmake --preset program -DZENDRILO_WERROR=ON -DZENDRILO_PCH=ON >/dev/null
    cmake --build --preset program --target Zendrilo >/dev/null
    . tools/source_tree.sh
    [ "$(build-program/app/Zendrilo --version)" = "Zendrilo $(project_version)" ]
    echo "debian13_test: the run command'"'"'s build (preset program) builds and answers --version"
    echo "debian13_test: compiler cache: $(sh tools/cache_stats.sh)"
'
finished=$(date +%s)
say "Debian 13 passed: root $((rooted - started)) s, build and tests $((finished - rooted)) s, $((finished - started)) s in all"
