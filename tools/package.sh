#!/bin/sh
# Builds the Debian package from a copy of the source tree (see
# tools/source_tree.sh) into build-deb/, outside the sources. Prints the
# package file's path on its last line.
set -eu
cd "$(dirname "$0")/.."
. tools/source_tree.sh
version=$(project_version)
packaged=$(dpkg-parsechangelog -S Version)
if [ "$version" != "$packaged" ]; then
    echo "package: the project's version is $version but debian/changelog says $packaged" >&2
    exit 1
fi

out=build-deb
src=$out/zendrilo-$version
rm -rf "$out"
mkdir -p "$src"
copy_sources "$src" "$out"
(cd "$src" && dpkg-buildpackage -b -us -uc >../build.log 2>&1) || {
    tail -n 40 "$out/build.log" >&2
    echo "package: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
}
echo "$(pwd)/$out/zendrilo_${version}_$(dpkg --print-architecture).deb"
