#!/usr/bin/env bash
# Installs the Debian packages the build needs, or says in one line what is missing.
set -u
packages=(g++ cmake ninja-build pkg-config make libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libboost-dev libboost-system-dev libboost-date-time-dev
  libssl-dev zlib1g-dev libpng-dev libfreetype-dev rapidjson-dev libcli11-dev fonts-dejavu-core clang-format
  dpkg-dev desktop-file-utils appstream)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "quorlin: missing packages (${missing[*]}) and no apt-get on this machine to install them" >&2
  exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "quorlin: missing packages; run: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "quorlin: installing ${missing[*]}"
log=$(mktemp)
if ! { apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"; } >"$log" 2>&1; then
  reason=$(grep -E '^(E|W):' "$log" | head -1)
  echo "quorlin: could not install ${missing[*]}: ${reason:-see $log}" >&2
  exit 1
fi
rm -f "$log"
