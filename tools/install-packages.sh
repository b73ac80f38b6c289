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

# A library installed for two architectures answers once per architecture, so the package is
# asked for by architecture: the one asked for; without one, this machine's own, else "all".
installed() {
  local status
  if [[ -n "$arch" ]]; then
    status=$(dpkg-query -W -f='${Status}\n' "$1:$arch" 2>/dev/null || true)
  else
    status=$(dpkg-query -W -f='${Status}\n' "$1:$(dpkg --print-architecture)" 2>/dev/null ||
             dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null || true)
  fi
  [[ "$status" == "install ok installed" ]]
}

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  installed "$pkg" && continue
  [[ -n "$arch" ]] && pkg="$pkg:$arch"
  missing+=("$pkg")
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
