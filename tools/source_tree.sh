# Sourced by the scripts that build from a copy of the sources (the package
# step, the Debian 13 step): the project's version, and the copy itself.

# The version in project(Zendrilo VERSION ...) of the top CMakeLists.txt.
project_version() {
    sed -n 's/^project(Zendrilo VERSION \([0-9.]*\).*/\1/p' "${1:-.}/CMakeLists.txt"
}

# Copies the source tree into DEST: in a git checkout the tracked files and
# the new ones git does not ignore (files deleted from the work tree but
# still tracked are left out); elsewhere (an unpacked source tarball) every
# file but the build folders. WORK holds the file list and tar's messages.
#   copy_sources DEST WORK
copy_sources() {
    dest=$1
    scratch=$2
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard >"$scratch/files"
    else
        echo "copy_sources: not a git checkout; copying every file except build*/ and .git" >&2
        find . -path './build*' -prune -o -path ./.git -prune -o -type f -print0 >"$scratch/files"
    fi
    if ! tar --null --ignore-failed-read -cf "$scratch/sources.tar" -T "$scratch/files" 2>"$scratch/tar.log"; then
        cat "$scratch/tar.log" >&2
        return 1
    fi
    tar -xf "$scratch/sources.tar" -C "$dest"
    rm -f "$scratch/sources.tar"
}
