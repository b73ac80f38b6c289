#!/usr/bin/env bash
# The tree is formatted with .clang-format (tools/format.sh --check lists nothing), and the
# check itself fails on a misformatted file, names it, and passes once tools/format.sh has
# formatted it. Prints what is wrong and exits 1 on a problem.
set -uo pipefail
root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
problems=0
fail() {
  echo "format_check: $*"
  problems=1
}

if ! "$root/tools/format.sh" --check > "$scratch/tree.txt" 2>&1; then
  fail $'files differ from .clang-format (run tools/format.sh):\n'"$(cat "$scratch/tree.txt")"
fi

printf 'int  twice( int x ){return x*2;}\n' > "$scratch/misformatted.cpp"
if "$root/tools/format.sh" --check "$scratch/misformatted.cpp" > "$scratch/one.txt" 2>&1; then
  fail "the check passed a misformatted file"
fi
grep -q "misformatted.cpp" "$scratch/one.txt" || fail "the check did not name the misformatted file: $(cat "$scratch/one.txt")"
"$root/tools/format.sh" "$scratch/misformatted.cpp"
"$root/tools/format.sh" --check "$scratch/misformatted.cpp" > /dev/null 2>&1 ||
  fail "the file still differs after tools/format.sh formatted it"
[[ "$(cat "$scratch/misformatted.cpp")" == "int twice(int x) { return x * 2; }" ]] ||
  fail "tools/format.sh wrote: $(cat "$scratch/misformatted.cpp")"

exit $problems
