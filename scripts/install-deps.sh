#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are
# missing, so a machine that has them all needs no root.
set -euo pipefail

packages=(cmake ninja-build g++ libssl-dev zlib1g-dev libcurl4-openssl-dev libpng-dev
          libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev ccache)
# `install-deps.sh bench` installs what only `make bench` needs: RapidJSON, the reader's yardstick.
if [ "${1:-}" = bench ]; then packages=(rapidjson-dev); fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    sudo="sudo"
  else
    echo "Missing packages (${missing[*]}) and no root to install them." >&2
    exit 1
  fi
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
