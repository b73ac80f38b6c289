#!/usr/bin/env bash
# Checks tools/build_progress.sh on a made-up Ninja output in both modes, that tools/setup.sh
# fails when the build fails, and that it applies CMAKE_ARGS to a folder that exists already. Prints what differs and exits 1 on a problem.
set -uo pipefail
root=$1
# The folder and arguments of the build that runs this check are not the check's.
unset BUILD_DIR CMAKE_ARGS
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
problems=0
fail() {
  echo "setup_check: $*"
  problems=1
}

# Twenty-three steps with a warning after the fourth.
for i in $(seq 1 23); do
  echo "[$i/23] Building CXX object step$i.o"
  if ((i == 4)); then echo "step4.cpp:1: warning: unused"; fi
done > "$scratch/ninja.txt"

expected_lines=$'step4.cpp:1: warning: unused\nsetup: building, step 10 of 23\nsetup: building, step 20 of 23\nsetup: building, step 23 of 23'
lines=$("$root/tools/build_progress.sh" --lines < "$scratch/ninja.txt")
[[ "$lines" == "$expected_lines" ]] || fail $'--lines printed\n'"$lines"

# On a terminal: one line rewritten in place, broken only where another line comes through.
terminal=$("$root/tools/build_progress.sh" --terminal < "$scratch/ninja.txt" | tr '\r' '|')
expected_terminal="|setup: building, step 1 of 23|setup: building, step 2 of 23|setup: building, step 3 of 23|setup: building, step 4 of 23"$'\n'"step4.cpp:1: warning: unused"$'\n'
for i in $(seq 5 23); do expected_terminal+="|setup: building, step $i of 23"; done
[[ "$terminal" == "$expected_terminal" ]] || fail $'--terminal printed\n'"$terminal"
"$root/tools/build_progress.sh" --terminal < "$scratch/ninja.txt" | tail -c 1 | od -An -c | grep -q '\\n' ||
  fail "--terminal does not end its counting line"

# A build folder that CMake cannot build: the set-up must say so and fail.
mkdir "$scratch/broken"
touch "$scratch/broken/build.ninja"
if BUILD_DIR="$scratch/broken" "$root/tools/setup.sh" > "$scratch/setup.txt" 2>&1; then
  fail "setup.sh succeeded although the build failed:"
  cat "$scratch/setup.txt"
fi
grep -q "setup: the build failed" "$scratch/setup.txt" || fail "setup.sh did not say the build failed"

# A copy of the set-up over a made-up project: arguments given for a folder that exists already
# reach CMake's cache instead of being ignored.
mkdir -p "$scratch/tree/tools"
cp "$root"/tools/{setup.sh,build_folder.sh,build_progress.sh,install-packages.sh,debian-packages.txt} \
  "$scratch/tree/tools/"
cat > "$scratch/tree/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(SetupCheck NONE)
set(CHOICE "none" CACHE STRING "")
CMAKE
printf '%s\n' '{"version": 6, "configurePresets": [{"name": "default", "generator": "Ninja",' \
  '"binaryDir": "${sourceDir}/build"}]}' > "$scratch/tree/CMakePresets.json"
choice() { sed -n 's/^CHOICE:STRING=//p' "$scratch/tree/build/CMakeCache.txt"; }
CMAKE_ARGS=-DCHOICE=first "$scratch/tree/tools/setup.sh" > "$scratch/first.txt" 2>&1 ||
  fail "setup.sh failed on the made-up project: $(cat "$scratch/first.txt")"
[[ "$(choice)" == first ]] || fail "a new folder was configured with CHOICE=$(choice), not first"
CMAKE_ARGS=-DCHOICE=second "$scratch/tree/tools/setup.sh" > "$scratch/second.txt" 2>&1 ||
  fail "setup.sh failed on the existing folder: $(cat "$scratch/second.txt")"
[[ "$(choice)" == second ]] || fail "CMAKE_ARGS were ignored for an existing folder: CHOICE=$(choice)"

exit $problems
