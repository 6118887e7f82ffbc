#!/bin/sh
# Builds the Debian package from the source tree into build-deb/, outside
# the sources. In a git checkout the tree is the tracked files and the new
# ones git does not ignore; elsewhere (an unpacked source tarball) it is
# every file but the build folders. Prints the package file's path on its
# last line.
set -eu
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(Zendrilo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
packaged=$(dpkg-parsechangelog -S Version)
if [ "$version" != "$packaged" ]; then
    echo "package: the project's version is $version but debian/changelog says $packaged" >&2
    exit 1
fi

out=build-deb
src=$out/zendrilo-$version
rm -rf "$out"
mkdir -p "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard >"$out/files"
else
    echo "package: not a git checkout; packaging every file except build*/ and .git" >&2
    find . -path './build*' -prune -o -path ./.git -prune -o -type f -print0 >"$out/files"
fi
# Files deleted from the work tree but still tracked are left out.
tar --null --ignore-failed-read -cf "$out/sources.tar" -T "$out/files" 2>"$out/tar.log" || {
    cat "$out/tar.log" >&2
    exit 1
}
tar -xf "$out/sources.tar" -C "$src"
(cd "$src" && dpkg-buildpackage -b -us -uc >../build.log 2>&1) || {
    tail -n 40 "$out/build.log" >&2
    echo "package: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
}
echo "$(pwd)/$out/zendrilo_${version}_$(dpkg --print-architecture).deb"
