#!/usr/bin/env bash
# Runs a Windows build's tests (CTest, each program under Wine) on this Linux machine: a Wine
# prefix and a home folder of their own in the build folder, a virtual display of their own
# (Xvfb) and a wineserver of their own. The display and the wineserver are stopped by their
# process ids when the run ends, whatever happened; every Windows program left by the tests goes
# with the prefix's wineserver.
#
#   run-tests.sh BUILD_DIR [ctest options...]
set -euo pipefail

build=$(cd "$1" && pwd)
shift
wine_dir=$build/wine
wine_bin=/usr/lib/wine

export HOME=$wine_dir/home
export WINEPREFIX=$wine_dir/prefix
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"   # no Mono or Gecko dialogs, no menu entries
export XDG_CONFIG_HOME=$HOME/.config
export XDG_RUNTIME_DIR=$wine_dir/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# No sound card here: ALSA's default device is a null device, on which Wine's audio runs at
# real-time pace, with whatever is played also written to a file, so the application's test sees
# its audio run (the file grows while it plays).
export VASKIRIN_ALSA_OUTPUT=$wine_dir/alsa-output.raw
cat > "$HOME/.asoundrc" << EOF
pcm.!default {
    type file
    slave.pcm "null"
    file "$VASKIRIN_ALSA_OUTPUT"
    format "raw"
}
EOF

xvfb_pid=
wineserver_pid=
stop_all() {
    set +e
    if [ -n "$wineserver_pid" ]; then
        "$wine_bin/wineserver" -k 2> /dev/null   # the prefix's Windows programs, then the server
        timeout 10 tail --pid="$wineserver_pid" -f /dev/null
        kill "$wineserver_pid" 2> /dev/null
        wait "$wineserver_pid" 2> /dev/null
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2> /dev/null
        wait "$xvfb_pid" 2> /dev/null
    fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM   # so that the EXIT trap runs when the run is stopped

# A display number nobody uses: Xvfb picks it and writes it once the display is ready.
display_file=$wine_dir/display
rm -f "$display_file"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$display_file" > "$wine_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2> /dev/null || { echo "Xvfb did not start:" >&2; cat "$wine_dir/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb gave no display number" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$display_file")

"$wine_bin/wineserver" -f -p &
wineserver_pid=$!
# Wine's own services, started with the first Windows program, keep the output they inherit
# open as long as the wineserver runs. Started here they hold a log file, not the pipe on which
# CTest waits for a test's output to end. A new prefix is set up first (about 15 s).
boot=(wineboot)
[ -f "$WINEPREFIX/system.reg" ] || boot=(wineboot --init)
timeout 300 "$wine_bin/wine64" "${boot[@]}" < /dev/null > "$wine_dir/wineboot.log" 2>&1 \
    || { echo "wineboot failed:" >&2; cat "$wine_dir/wineboot.log" >&2; exit 1; }

ctest --test-dir "$build" --output-on-failure --timeout 600 "$@"
