#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: installs the Debian packages,
# builds (warnings are errors), starts the private test services, runs ctest.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUZUDA_WERROR=ON >build.log 2>&1 || { cat build.log; exit 1; }
# The build's own status decides; the grep only shows what went wrong.
build_status=0
cmake --build build -j2 >>build.log 2>&1 || build_status=$?
grep -E 'error|warning:|Error' build.log || true
[ "$build_status" -eq 0 ] || { echo "test.sh: the build failed (status $build_status), see build.log"; exit 1; }

# shellcheck source=scripts/start-test-services.sh
source scripts/start-test-services.sh "$root/build/services"
export XDG_RUNTIME_DIR=$root/build/services/xdg
mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen

cd build
ctest --output-on-failure -j2 "$@"
