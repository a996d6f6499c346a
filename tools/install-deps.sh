#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need.
set -euo pipefail
packages=(build-essential cmake git libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbullet-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev libsqlite3-dev
  libgtest-dev libbenchmark-dev pkg-config fonts-dejavu-core fonts-symbola xvfb xauth graphviz
  clang libclang-rt-14-dev xdg-utils)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
# Another apt-get (an unattended upgrade, say) may hold the dpkg lock: wait for it.
lock_wait=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${lock_wait[@]}" update -qq
$sudo apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${packages[@]}"
