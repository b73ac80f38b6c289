# Sourced by ./test, ./run and tools/setup.sh. lumerath_build_folder ROOT PRESET prints the
# build folder: $BUILD_DIR made absolute when set, else the preset's binaryDir in
# CMakePresets.json ("build" for default, "build-NAME" for the others). An unknown preset
# fails with the list of the known ones.
lumerath_build_folder() {
  local root=$1 preset=$2 known
  known=$(cd "$root" && cmake --list-presets=configure 2>/dev/null | sed -n 's/^  "\([^"]*\)".*/\1/p')
  if ! grep -qx -- "$preset" <<< "$known"; then
    echo "setup: no build preset \"$preset\"; the builds are: $(echo $known)" >&2
    return 2
  fi
  if [[ -n "${BUILD_DIR:-}" ]]; then
    realpath -m -- "$BUILD_DIR"
  elif [[ "$preset" == default ]]; then
    echo "$root/build"
  else
    echo "$root/build-$preset"
  fi
}
