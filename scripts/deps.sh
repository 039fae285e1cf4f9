# Sourced by scripts/run and scripts/test: installs the Debian packages the build
# needs, only when one is missing, so a second run costs a dpkg query.
DEALERSHIP_PACKAGES="cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev rapidjson-dev libcli11-dev libspdlog-dev libglm-dev libbullet-dev
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev xvfb xauth sox mesa-utils libgl1-mesa-dri
  python3-numpy fonts-inter fonts-dejavu-core"

install_missing_packages() {
  local missing=()
  for pkg in $DEALERSHIP_PACKAGES; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs_for_build() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  echo "$n"
}
