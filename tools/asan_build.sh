#!/usr/bin/env bash
# Configures and builds build-asan: every program, test, benchmark and tool with
# AddressSanitizer and UndefinedBehaviorSanitizer. tools/sanitize.sh runs its
# tests and tools/dead_code.sh reads its executables, so the test command builds
# it once: at -O1 without inlining every function a source calls stays out of
# line (-O2 would fold, clone or inline some away), each function has its own
# section, and the executables are linked without the sections nothing reaches.
# No -Werror here: under the sanitizers GCC 12 warns falsely inside libstdc++
# (-Wmaybe-uninitialized in std_function.h, -Wrestrict in char_traits.h).
#   bash tools/asan_build.sh LABEL   (LABEL begins the line printed on failure)
set -euo pipefail
cd "$(dirname "$0")/.."
label=${1:-asan build}
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABRO_BUILD_BENCH=ON \
  -DTABRO_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="-fno-inline -ffunction-sections" -DCMAKE_EXE_LINKER_FLAGS="-Wl,--gc-sections" >/dev/null
if ! cmake --build build-asan -j "$(nproc)" >build-asan/build.log 2>&1; then
  echo "$label: FAILED"; grep -m 20 -A 5 'error' build-asan/build.log; exit 1
fi
