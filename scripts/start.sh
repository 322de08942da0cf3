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
artefacts=build-release/source/VaskirinBassAmp_artefacts/Release
echo "Built the VST 2.4 plug-in: $artefacts/VST/libVaskirinBassAmp.so"
echo "  (copy it into a folder your host scans for VST plug-ins, for example ~/.vst)"
echo "and the libraries, tools and test programs under build-release/."
echo "The standalone application is not part of this build yet."
