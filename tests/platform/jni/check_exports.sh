#!/usr/bin/env bash
# Fails unless the shared library $1 exports exactly what an Android app's VM and SDL's activity
# look up: JNI_OnLoad, the Java_* native methods and SDL_main (`nm -D --defined-only`).
set -euo pipefail
library=$1
nm_tool=${2:-nm}
names=$("$nm_tool" -D --defined-only "$library" | awk 'NF == 3 { print $3 }')
status=0
while read -r name; do
  [[ -z "$name" ]] && continue
  if [[ ! "$name" =~ ^(JNI_OnLoad|Java_com_zorvelink_support_[A-Za-z]+_native[A-Za-z]+|SDL_main)$ ]]; then
    echo "check_exports: $library exports $name" >&2
    status=1
  fi
done <<< "$names"
for needed in JNI_OnLoad SDL_main Java_com_zorvelink_support_ZVSupport_nativePayResultCallBack; do
  if ! grep -qx "$needed" <<< "$names"; then
    echo "check_exports: $library does not export $needed" >&2
    status=1
  fi
done
echo "check_exports: $(wc -l <<< "$names") names exported"
exit $status
