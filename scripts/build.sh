# shellcheck shell=bash
# Sourced by ./run and ./test: configures a CMake + Ninja build tree and builds it.

# At most two parallel jobs: the development machines have two cores.
SORINE_JOBS=$(nproc)
((SORINE_JOBS <= 2)) || SORINE_JOBS=2

# ccache (CMakeLists.txt uses it where it is installed) keys its entries on paths relative to the
# repository root and leaves the build folder out of them, so every clone and every build tree
# of the same sources shares the entries, wherever it lies. A setting of the user's own wins.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

# sorine_configured DIR [CMAKE_ARGS...]: whether DIR is a Ninja tree configured with these
# settings (each -DNAME=VALUE as its cache holds it). Such a tree needs no configure step: its
# build.ninja re-runs CMake by itself whenever a CMakeLists.txt or another input of the
# configuration has changed.
sorine_configured() {
  local dir=$1 arg name line
  shift
  [[ -f $dir/build.ninja && -f $dir/CMakeCache.txt ]] || return 1
  local settings=(-DCMAKE_GENERATOR=Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@")
  # The cache's lines NAME:TYPE=VALUE for these names, read in one pass.
  local pattern=""
  for arg in "${settings[@]}"; do
    [[ $arg == -D?*=* ]] || return 1
    name=${arg#-D}
    pattern+="${pattern:+|}${name%%=*}"
  done
  local -A cached=()
  while IFS= read -r line; do
    cached[${line%%:*}]=${line#*=}
  done < <(grep -E "^($pattern):" "$dir/CMakeCache.txt")
  for arg in "${settings[@]}"; do
    arg=${arg#-D}
    name=${arg%%=*}
    [[ -v cached[$name] && ${cached[$name]} == "${arg#*=}" ]] || return 1
  done
}

# sorine_configure DIR [CMAKE_ARGS...]: configures DIR from the current directory (the repository
# root) for Ninja and RelWithDebInfo, with the extra CMake arguments, unless it is already.
sorine_configure() {
  local dir=$1
  sorine_configured "$@" && return 0
  shift
  # A tree first configured with another generator cannot be switched to Ninja in place.
  if [[ -f $dir/CMakeCache.txt ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
    echo "== $dir was configured with another generator; configuring it afresh"
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  echo "== Configuring $dir"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# sorine_build_targets DIR TARGET...: builds only these targets of a configured tree. Ninja is
# run directly: on a tree that is up to date, `cmake --build` would only add its own start.
sorine_build_targets() {
  local dir=$1
  shift
  echo "== Building $* in $dir (-j$SORINE_JOBS)"
  ninja -C "$dir" -j "$SORINE_JOBS" "$@"
}

# sorine_build DIR [CMAKE_ARGS...]: configures DIR as sorine_configure does and builds everything
# in it.
sorine_build() {
  sorine_configure "$@" || return 1
  echo "== Building $1 (-j$SORINE_JOBS)"
  cmake --build "$1" --parallel "$SORINE_JOBS"
}
