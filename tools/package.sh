#!/bin/sh
# Builds the Debian package from the working tree (tracked files and new
# ones git does not ignore) into build-deb/, outside the sources.
# Prints the package file's path on its last line.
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
git ls-files --cached --others --exclude-standard | while IFS= read -r file; do
    if [ -e "$file" ]; then echo "$file"; fi
done | tar -cf - -T - | tar -xf - -C "$src"
(cd "$src" && dpkg-buildpackage -b -us -uc >../build.log 2>&1) || {
    tail -n 40 "$out/build.log" >&2
    echo "package: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
}
echo "$(pwd)/$out/zendrilo_${version}_$(dpkg --print-architecture).deb"
