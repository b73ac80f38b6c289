#!/usr/bin/env bash
# Installs the Debian packages of a list file (one a line, '#' comments) that are not installed
# yet, as root or through sudo; quiet when all are there. Usage: install-packages.sh LIST [ARCH]
# With ARCH (e.g. arm64), that architecture is added to dpkg first and each package is taken
# in that architecture's build.
set -euo pipefail
list=$1
arch=${2:-}

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  [[ -n "$arch" && "$pkg" != *:* ]] && pkg="$pkg:$arch"
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done < "$list"

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if [[ -n "$arch" ]] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    $sudo dpkg --add-architecture "$arch"
  fi
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
