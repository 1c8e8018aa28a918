# Shared by the scripts here. Everything it prints goes to standard error.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
base_packages=(g++ cmake ninja-build binutils libcli11-dev nlohmann-json3-dev libgtest-dev)

# Installs those of the named Debian packages that are missing.
need() {
    local missing=() sudo=() package
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
} >&2 </dev/null

# build PRESET [TARGET]...
build() (
    cd "$root"
    [[ -f build/$1/build.ninja ]] || cmake --preset "$1"
    local targets=("${@:2}")
    cmake --build --preset "$1" --target "${targets[@]:-all}"
) >&2 </dev/null
