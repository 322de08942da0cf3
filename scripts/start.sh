#!/usr/bin/env bash
# Installs what is missing, builds the program in Release and starts the standalone application.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# Only what is started: the application and the plug-in (the test command builds the rest).
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVASKIRIN_BUILD_TESTS=OFF -DVASKIRIN_BUILD_BENCH=OFF
cmake --build build-release -j "$(nproc)" --target VaskirinBassAmp_Standalone VaskirinBassAmp_VST

artefacts=build-release/source/VaskirinBassAmp_artefacts/Release
app=$artefacts/Standalone/VaskirinBassAmp
plugin=$artefacts/VST/libVaskirinBassAmp.so

# The window needs an X display (XWayland serves on Wayland desktops).
if [ -z "${DISPLAY:-}" ]; then
    echo "No X display to show the window on; built the application $app and the VST 2.4 plug-in $plugin."
    exit 0
fi
exec "$app"
