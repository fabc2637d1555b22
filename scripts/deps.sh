#!/usr/bin/env bash
# The Debian 12 packages Furrow needs to build, test and play, and how to get them.
# Source it and call furrow_install_deps, or run it on its own to install what is missing.

# One package a line: adding a library is adding a line.
FURROW_PACKAGES=(
  cmake
  ninja-build
  g++
  pkg-config
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  nlohmann-json3-dev
  libglm-dev
  libsqlite3-dev
  libcli11-dev
  libstb-dev
  libbullet-dev
  libsdl2-dev
  libsdl2-mixer-dev
  libimgui-dev
  libtinygltf-dev
  fonts-wqy-microhei
  xvfb
  xauth
  libgl1-mesa-dri
  libegl-dev
  libegl-mesa0
  libgles-dev
  clang-format
  python3
  openjdk-17-jdk-headless
)

# Prints the packages of FURROW_PACKAGES that are not installed, space-separated (nothing if all are).
furrow_missing_packages() {
  local pkg status missing=()
  for pkg in "${FURROW_PACKAGES[@]}"; do
    # A multi-arch package may print one status per architecture; any installed one will do.
    status="$(dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null || true)"
    if ! grep -qE '^[a-z]+ ok installed$' <<<"$status"; then
      missing+=("$pkg")
    fi
  done
  if ((${#missing[@]})); then
    echo "${missing[*]}"
  fi
}

# Installs the missing packages as root, or through password-less sudo; otherwise prints the
# command to run and returns 1. Costs no apt call when everything is present.
furrow_install_deps() {
  local missing
  missing="$(furrow_missing_packages)"
  [[ -z "$missing" ]] && return 0

  local -a run_as_root
  if [[ "$(id -u)" == 0 ]]; then
    run_as_root=(env)
  elif command -v sudo >/dev/null 2>&1 && sudo -n true >/dev/null 2>&1; then
    run_as_root=(sudo -n env)
  else
    echo "Furrow needs these Debian packages: $missing" >&2
    echo "Install them with:" >&2
    echo "sudo apt-get install -y $missing" >&2
    return 1
  fi

  echo "Installing missing packages: $missing" >&2
  # Wait for a concurrent apt run instead of failing on its lock; never ask questions.
  local -a apt=("${run_as_root[@]}" DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update || return 1
  # shellcheck disable=SC2086  # $missing is a list of package names, split on purpose
  "${apt[@]}" install -y --no-install-recommends $missing || return 1

  missing="$(furrow_missing_packages)"
  if [[ -n "$missing" ]]; then
    echo "Still missing after apt-get install: $missing" >&2
    return 1
  fi
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  set -euo pipefail
  furrow_install_deps || exit 1
fi
