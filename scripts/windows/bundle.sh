#!/usr/bin/env bash
# Gathers the program with the DLLs it needs into a folder, found by walking the imports
# of the program, of the files beside it (its console twin vorla.com and its module of
# windows vorla-gui.dll) and of the Qt plugins it loads, and writes NSIS file lists.
# usage: bundle.sh VORLA.EXE QT_PREFIX BUNDLE_DIR LISTS_DIR [FILE-BESIDE-IT...]
set -euo pipefail
exe="$1" qt_prefix="$2" bundle="$3" lists="$4"
beside=("${@:5}")

gcc_runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
search_dirs=("$qt_prefix/bin" "$gcc_runtime" /usr/x86_64-w64-mingw32/lib)
# Loaded at run time, not imported: the window system, the register's SQLite driver, and
# the native widget style, whose plugin Qt 6.4 names qwindowsvistastyle and 6.8
# qmodernwindowsstyle; the build has one.
plugins=(platforms/qwindows.dll sqldrivers/qsqlite.dll)
[ -f "$qt_prefix/plugins/sqldrivers/qsqlite.dll" ] \
    || { echo "bundle.sh: $qt_prefix has no SQLite driver; build Qt with scripts/windows/build-qt.sh" >&2; exit 1; }
for style in "$qt_prefix"/plugins/styles/*.dll; do
    plugins+=("styles/${style##*/}")
done

rm -rf "$bundle"
mkdir -p "$bundle" "$lists"
declare -A seen=()
files=()

add() { # SOURCE RELATIVE_PATH: copies one file in and walks the DLLs that it imports
    local source="$1" relative="$2" dll dir found
    [ -n "${seen[$relative]:-}" ] && return
    seen[$relative]=1
    mkdir -p "$bundle/$(dirname "$relative")"
    cp "$source" "$bundle/$relative"
    # MinGW's runtime DLLs come with their symbols; the user needs none of them.
    x86_64-w64-mingw32-strip --strip-unneeded "$bundle/$relative"
    files+=("$relative")
    while read -r dll; do
        found=
        for dir in "${search_dirs[@]}"; do
            [ -f "$dir/$dll" ] && { found="$dir/$dll"; break; }
        done
        # A DLL in none of those folders is one of Windows' own, not ours to ship.
        if [ -n "$found" ]; then
            add "$found" "$dll"
        fi
    done < <(x86_64-w64-mingw32-objdump -p "$source" | sed -n 's/^\tDLL Name: //p')
}

add "$exe" vorla.exe
for file in "${beside[@]}"; do
    add "$file" "$(basename "$file")"
done
for plugin in "${plugins[@]}"; do
    add "$qt_prefix/plugins/$plugin" "$plugin"
done

# The lists name each file once, with Windows separators.
{
    for relative in "${files[@]}"; do
        dir="$(dirname "$relative")"
        [ "$dir" = . ] && echo "SetOutPath \"\$INSTDIR\"" || echo "SetOutPath \"\$INSTDIR\\${dir//\//\\}\""
        echo "File \"$(cd "$bundle" && pwd)/$relative\""
    done
} > "$lists/install.nsh"
{
    for relative in "${files[@]}"; do
        echo "Delete \"\$INSTDIR\\${relative//\//\\}\""
    done
    for relative in "${files[@]}"; do
        dir="$(dirname "$relative")"
        [ "$dir" = . ] || echo "RMDir \"\$INSTDIR\\${dir//\//\\}\""
    done | sort -u
} > "$lists/uninstall.nsh"
du -sk "$bundle" | cut -f1 > "$lists/size-kb"
printf '%s\n' "${files[@]}"
