#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are
# missing, so a machine that has them all needs no root. Clang 16 with its
# runtimes (libFuzzer, the sanitizers) is wanted for the fuzz leg of
# `make test` and for `make fuzz`; where it cannot be had, those are skipped
# and the rest still builds.
set -euo pipefail

packages=(cmake ninja-build g++ libssl-dev zlib1g-dev libcurl4-openssl-dev libpng-dev
          libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev ccache
          libfreetype-dev fonts-dejavu-core mold libtcmalloc-minimal4)
optional=(clang-16 libclang-rt-16-dev)
# `install-deps.sh bench` installs what only `make bench` needs: RapidJSON, the reader's yardstick.
if [ "${1:-}" = bench ]; then packages=(rapidjson-dev); optional=(); fi

missing_of() {
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      echo "$package"
    fi
  done
}

mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_optional < <(missing_of "${optional[@]}")

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_optional[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    sudo="sudo"
  elif [ ${#missing[@]} -ne 0 ]; then
    echo "Missing packages (${missing[*]}) and no root to install them." >&2
    exit 1
  else
    echo "Not installed, and no root to install them: ${missing_optional[*]} (the fuzz leg is skipped)." >&2
    exit 0
  fi
fi

if ! $sudo apt-get update -qq; then
  if [ ${#missing[@]} -ne 0 ]; then
    echo "apt-get update failed: cannot install ${missing[*]}." >&2
    exit 1
  fi
  echo "apt-get update failed: ${missing_optional[*]} not installed, the fuzz leg is skipped." >&2
  exit 0
fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
if [ ${#missing_optional[@]} -ne 0 ]; then
  echo "Installing missing packages: ${missing_optional[*]}"
  if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing_optional[@]}"; then
    echo "Could not install ${missing_optional[*]}: the fuzz leg is skipped." >&2
  fi
fi
