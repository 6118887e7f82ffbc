# Sourced by the scripts that build (tools/test.sh, tools/run.sh,
# tools/fuzz.sh), from the checkout's top folder: every build of the
# checkout compiles through one compiler cache (ccache), kept in
# build-ccache/ between runs; rm -rf build-ccache clears it.
#   build-ccache/host       the builds on this machine
#   build-ccache/debian13   the builds in the Debian 13 root (its compiler)
ZENDRILO_CCACHE_ROOT=$(pwd)/build-ccache
export CCACHE_DIR="$ZENDRILO_CCACHE_ROOT/host"
# Paths in the checkout are hashed relative to the build folder and the
# folder itself is not hashed, so builds in sibling folders (the
# build-option builds, the run command's build) share the plain build's
# objects; the debug information then names the folder that compiled first.
export CCACHE_BASEDIR="$(pwd)"
export CCACHE_NOHASHDIR=true
# Precompiled headers are hashed by their contents, not their times.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=10G
