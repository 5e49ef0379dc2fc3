#!/usr/bin/env bash
# Installs what is missing, builds, and then opens the window (run), runs the test
# suite (test), or runs it under the sanitizers (sanitize) or a bounded fuzz run (fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

build_packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev fonts-liberation2)
test_packages=(xvfb xauth xdotool xclip imagemagick desktop-file-utils appstream appstream-util
               dpkg-dev file lintian man-db
               qt6ct) # qt6ct: the dark-theme test
fuzz_packages=(clang libclang-rt-14-dev)

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1"
}

case "${1:-}" in
run)
    install_missing "${build_packages[@]}"
    build default
    exec build/window/vorla
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    build default
    ctest --preset default
    ;;
sanitize)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    build sanitize
    ctest --preset sanitize
    ;;
fuzz)
    install_missing "${build_packages[@]}" "${fuzz_packages[@]}"
    build fuzz
    mkdir -p build-fuzz/fuzz/corpus
    build-fuzz/fuzz/calculate_fuzzer -runs="${FUZZ_RUNS:-200000}" -seed=1 \
        build-fuzz/fuzz/corpus fuzz/corpus
    ;;
*)
    echo "usage: $0 run|test|sanitize|fuzz" >&2
    exit 2
    ;;
esac
