#!/bin/sh
# The compiler launcher of every build of the tree (CMakeLists.txt), called
# as "sh tools/ccache_launcher.sh CCACHE COMPILER ARGS...". The compiler
# cache lives inside the tree, in .cache/ccache (which git ignores), unless
# the build's environment names another with CCACHE_DIR; CCACHE_DISABLE=1
# compiles without it. Every build keys the cache alike, whichever tool
# starts it: paths taken relative to the tree, so that a clone elsewhere
# sharing a cache (CCACHE_DIR) finds what this one put there, and the result
# keyed by the headers the compiler listed (its -MD file) rather than by a
# second run of the preprocessor, which cost some 20 % of a compile with an
# empty cache. The test code's precompiled headers hold no time macros and
# are built with the definitions they are used with: the sloppiness lets
# ccache cache what uses them (it would compile them uncached).
root=${0%/tools/ccache_launcher.sh}
: "${CCACHE_DIR:=$root/.cache/ccache}" "${CCACHE_BASEDIR:=$root}" "${CCACHE_NOHASHDIR:=true}" "${CCACHE_DEPEND:=true}"
CCACHE_SLOPPINESS=pch_defines,time_macros
export CCACHE_DIR CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_DEPEND CCACHE_SLOPPINESS
exec "$@"
