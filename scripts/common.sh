# Shared by the scripts: where the project is, its packages and its builds.
set -euo pipefail

root=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)

packages_of() {
  local group
  for group in "$@"; do
    awk -v group="$group" '$1 == group { for (i = 2; i <= NF; ++i) print $i }' "$root/scripts/packages.txt"
  done
}

is_installed() { [[ $(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null) == installed* ]]; }

# need GROUP...: installs what is missing of these groups of packages.txt.
need() {
  [ -z "${MARAVEL_SKIP_PACKAGES:-}" ] || return 0
  local package missing=() as_root=()
  for package in $(packages_of "$@"); do is_installed "$package" || missing+=("$package"); done
  [ ${#missing[@]} -gt 0 ] || return 0

  [ "$(id -u)" = 0 ] || as_root=(sudo)
  if ! command -v apt-get >/dev/null || ! command -v "${as_root[0]:-true}" >/dev/null; then
    echo "These Debian packages are missing and cannot be installed from here: ${missing[*]}" >&2
    echo "Install them; on another system install their equivalents and set MARAVEL_SKIP_PACKAGES=1." >&2
    exit 1
  fi
  echo "Installing ${missing[*]}" >&2
  "${as_root[@]}" apt-get update -qq >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]: builds into build/PRESET. Standard output is left to the calling script.
build() {
  local preset=$1
  shift
  [ -f "$root/build/$preset/build.ninja" ] || cmake -S "$root" --preset "$preset" >&2
  ninja -C "$root/build/$preset" "$@" >&2
}
