# shellcheck shell=bash
# Sourced by ./run and ./test: configures a CMake + Ninja build tree and builds it.

# At most two parallel jobs: the development machines have two cores.
SORINE_JOBS=$(($(nproc) < 2 ? $(nproc) : 2))

# sorine_build DIR [CMAKE_ARGS...]: configure DIR from the current directory (the repository
# root) for Ninja and RelWithDebInfo, with the extra CMake arguments, and build everything in it.
sorine_build() {
  local dir=$1
  shift
  # A tree first configured with another generator cannot be switched to Ninja in place.
  if [[ -f $dir/CMakeCache.txt ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
    echo "== $dir was configured with another generator; configuring it afresh"
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  echo "== Configuring $dir"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" || return 1
  echo "== Building $dir (-j$SORINE_JOBS)"
  cmake --build "$dir" --parallel "$SORINE_JOBS"
}
