#!/usr/bin/env bash
# Installs what is missing, builds the program in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-release -j "$(nproc)"

app=build-release/source/VaskirinBassAmp_artefacts/Release/Standalone/VaskirinBassAmp
if [ -x "$app" ]; then
    exec "$app"
fi
echo "Built:"
find build-release -maxdepth 3 \( -name '*.a' -o -name '*.so' -o -name 'test_*' \) -type f -printf '  %p\n' | sort
echo "The standalone application is not part of this build yet; the libraries and tests above are."
