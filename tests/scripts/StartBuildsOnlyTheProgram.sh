#!/usr/bin/env bash
# The start command builds the application and the plug-in, nothing else, and starts the
# application only when there is a display. Runs scripts/start.sh with cmake replaced by a
# recorder on PATH and no display; the targets it names must be real targets of this build, and
# the README must name the places it says it built the two into.
set -euo pipefail
source_dir=$1
build_dir=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/cmake" <<'RECORDER'
#!/usr/bin/env bash
printf '%s\n' "$*" >> "$CMAKE_CALLS"
RECORDER
chmod +x "$work/cmake"

output=$(env -u DISPLAY CMAKE_CALLS="$work/calls" PATH="$work:$PATH" "$source_dir/scripts/start.sh")
echo "$output"
cat "$work/calls"

configure=$(grep -e '-S ' "$work/calls")
build=$(grep -e '--build ' "$work/calls")
[ "$(grep -c . "$work/calls")" -eq 2 ] || { echo "expected one configure and one build"; exit 1; }
grep -q -e '-DVASKIRIN_BUILD_TESTS=OFF' <<< "$configure" || { echo "the configure step builds the tests"; exit 1; }
targets=$(sed -n 's/.*--target //p' <<< "$build")
[ "$targets" = "VaskirinBassAmp_Standalone VaskirinBassAmp_VST" ] || { echo "built targets: '${targets}'"; exit 1; }
for target in $targets; do
    ninja -C "$build_dir" -t query "$target" > /dev/null || { echo "no target $target in this build"; exit 1; }
done
grep -q "No X display" <<< "$output" || { echo "started without a display"; exit 1; }

app=$(sed -n 's/.*built the application \(.*\) and the VST 2.4 plug-in .*/\1/p' <<< "$output")
plugin=$(sed -n 's/.*and the VST 2.4 plug-in \(.*\)\.$/\1/p' <<< "$output")
for built in "$app" "$plugin"; do
    [ -n "$built" ] || { echo "the script names no built file"; exit 1; }
    grep -q -x -F "    $built" "$source_dir/README.md" || { echo "the README does not name $built"; exit 1; }
done
