#!/usr/bin/env bash
# Installs what is missing, builds the program in Release and starts the standalone application.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-release -j "$(nproc)"

artefacts=build-release/source/VaskirinBassAmp_artefacts/Release
app=$artefacts/Standalone/VaskirinBassAmp
plugin=$artefacts/VST/libVaskirinBassAmp.so

# The window needs an X display (XWayland serves on Wayland desktops).
if [ -z "${DISPLAY:-}" ]; then
    echo "No X display to show the window on; built the application $app and the VST 2.4 plug-in $plugin."
    exit 0
fi
exec "$app"
