#!/usr/bin/env bash
# Installs what building, running and testing need, once. Safe to run again.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build ccache mold pkg-config python3
  libsdl2-dev libsdl2-image-dev libpng-dev zlib1g-dev libsdl2-mixer-dev libfreetype-dev libglm-dev
  libprotobuf-dev protobuf-compiler libcurl4-openssl-dev libasio-dev libcpp-httplib-dev
  libsqlite3-dev libphysfs-dev nlohmann-json3-dev libpugixml-dev libfmt-dev libcli11-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin sox libsox-fmt-all fluidsynth fluid-soundfont-gm
  fonts-noto-cjk fonts-smiley-sans fonts-lxgw-wenkai
  nodejs xvfb x11-apps
  optipng
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Debian's nodejs may bring its own npm; ask for the npm package only when there is none.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# The figure set used by the card and icon art; pinned in tools/package.json.
if [[ ! -d "$here/tools/node_modules/@iconify-json/game-icons" ]]; then
  (cd "$here/tools" && npm ci --silent --no-audit --no-fund >&2 || npm install --silent --no-audit --no-fund >&2)
fi
