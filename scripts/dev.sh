#!/usr/bin/env bash
# Installs what is missing, builds, and then opens the window (run), runs the test
# suite (test), or runs it under the sanitizers (sanitize) or a bounded fuzz run (fuzz).
# windows: cross-builds the Windows program and its installer, and runs the suite under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

build_packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev fonts-liberation2
                libqt6sql6-sqlite)  # the register's SQLite driver, a plugin that nothing links
test_packages=(xvfb xauth xdotool xclip desktop-file-utils appstream appstream-util
               dpkg-dev file lintian man-db
               qt6ct          # qt6ct: the dark-theme test
               poppler-utils  # pdftotext and pdfinfo read back the table's PDF
               locales)       # the definitions of id_ID, for the tests in that locale
# dpkg-dev fetches Qt's and SQLite's sources for the MinGW build, and tcl runs SQLite's
# own build of its one-file form; locales lets Wine take id_ID from LANG.
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 nsis dpkg-dev tcl make
                  xvfb xauth xdotool xclip locales poppler-utils)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# clang's runtime (libFuzzer, the sanitizers) comes in a package per clang version: take
# the one of the clang-N behind the release's clang package, the installed one if any.
clang_runtime_package() {
    local depends
    depends=$(dpkg-query -W -f='${Status} ${Depends}' clang 2>/dev/null | sed -n 's/^install ok installed //p')
    [ -n "$depends" ] || depends=$(apt-cache depends clang 2>/dev/null || true)
    local named='(^|Depends: )clang-([0-9]+)'
    if [[ ! $depends =~ $named ]]; then
        as_root apt-get update -qq
        depends=$(apt-cache depends clang)
    fi
    [[ $depends =~ $named ]] || { echo "the clang package names no clang-N: $depends" >&2; exit 1; }
    echo "libclang-rt-${BASH_REMATCH[2]}-dev"
}

# At most 8 compilers at once, as in the other builds: more only crowd a shared machine.
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$jobs"
}

case "${1:-}" in
run)
    install_missing "${build_packages[@]}"
    build default
    exec build/program/vorla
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
    runtime=$(clang_runtime_package)
    install_missing "${build_packages[@]}" clang "$runtime"
    build fuzz
    mkdir -p build-fuzz/fuzz/corpus
    build-fuzz/fuzz/calculate_fuzzer -runs="${FUZZ_RUNS:-200000}" -seed=1 \
        build-fuzz/fuzz/corpus fuzz/corpus
    # A table's input costs milliseconds where a calculation costs microseconds.
    mkdir -p build-fuzz/fuzz/table-corpus
    build-fuzz/fuzz/table_fuzzer -runs="${TABLE_FUZZ_RUNS:-20000}" -seed=1 \
        build-fuzz/fuzz/table-corpus fuzz/table-corpus
    mkdir -p build-fuzz/fuzz/correction-corpus
    build-fuzz/fuzz/correction_fuzzer -runs="${CORRECTION_FUZZ_RUNS:-100000}" -seed=1 \
        build-fuzz/fuzz/correction-corpus fuzz/correction-corpus
    ;;
windows)
    install_missing "${build_packages[@]}" "${windows_packages[@]}"
    qt_mingw=$(bash scripts/windows/build-qt.sh | tail -n1)
    # The picture tools run on this machine, so a native build makes them first, and the
    # screenshot tool that scripts/windows/screenshot.sh uses.
    cmake -S . -B build-windows-host -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build-windows-host -j "$jobs" \
        --target vorla_makemarble vorla_rendersvg vorla_outlinetext vorla_makeico vorla_imagefigures
    # A cross build made with another Qt for MinGW (an older cache key) keeps that Qt's paths.
    grep -qsF "Qt6_DIR:PATH=$qt_mingw/" build-windows/CMakeCache.txt || rm -f build-windows/CMakeCache.txt
    cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
        -DVORLA_QT_MINGW_PREFIX="$qt_mingw" \
        -DVORLA_HOST_TOOLS="$PWD/build-windows-host/VorlaHostTools.cmake" >/dev/null
    cmake --build build-windows -j "$jobs"
    # Each Wine test boots a prefix of its own; more at once only slows Wine's start-up.
    ctest --test-dir build-windows -j "$(( jobs < 4 ? jobs : 4 ))" --output-on-failure --no-tests=error
    ls -l build-windows/vorla-*-setup.exe
    ;;
*)
    echo "usage: $0 run|test|sanitize|fuzz|windows" >&2
    exit 2
    ;;
esac
