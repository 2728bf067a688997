# Shared set-up of ./run.sh and ./test.sh: Debian packages, configure, build.
# Sourced, not run.

VELLIX_PACKAGES=(
  build-essential cmake pkg-config clang-format
  libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev librecast-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libimgui-dev libstb-dev libgl-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
)

vellix_missing_packages() {
  local missing=()
  for package in "${VELLIX_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  echo "${missing[@]:-}"
}

# Installs missing packages as root; otherwise prints the one command to run and stops.
vellix_ensure_packages() {
  local missing
  missing=$(vellix_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "Vellix needs these Debian packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

# A full build with its tests takes about 3 GB; say so up front rather than fail at the link with
# "No space left on device".
vellix_warn_low_disk() {
  local free_kb
  free_kb=$(df -Pk . 2>/dev/null | awk 'NR == 2 {print $4}')
  if [ -n "$free_kb" ] && [ "$free_kb" -lt 4000000 ]; then
    echo "vellix: only $((free_kb / 1024)) MB free on this disk; a build needs about 3 GB and may fail" >&2
  fi
}

# Configures and builds one preset (default, debug or sanitize) with every core of the machine.
vellix_build() {
  local preset="$1"
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  vellix_warn_low_disk
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
}
