#!/usr/bin/env bash
# binary_tables.sh OBJDUMP WINDOWS_BUILD NATIVE_BUILD: the Windows libraries export what the native ones
# do, and import nothing but the kernel and the system's own libraries.
set -euo pipefail
objdump=$1 windows=$2 native=$3
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

exports() { "$objdump" -p "$1" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk 'NR > 1 && NF { print $NF }' | sort; }
native_exports() { nm -D --defined-only "$1" | awk '{ print $3 }' | sort; }
imported_libraries() { "$objdump" -p "$1" | awk '/DLL Name:/ { print $3 }' | sort; }
# The names that a library takes from the kernel.
kernel_imports() {
    "$objdump" -p "$1" | awk '/DLL Name:/ { inside = ($3 == "libstorn_simulator_kernel.dll") } /^$/ { inside = 0 } inside && NF == 3 && $2 ~ /^[0-9]+$/ { print $3 }' | sort
}
same() { # what, expected, actual
    diff <(echo "$2") <(echo "$3") >/dev/null || fail "$1: $(diff <(echo "$2") <(echo "$3") | head -5 | tr '\n' ' ')"
}

system_libraries=$'KERNEL32.dll\nmsvcrt.dll'
kernel="$windows/bin/libstorn_simulator_kernel.dll"
same "kernel exports" "$(native_exports "$native/bin/libstorn_simulator_kernel.so")" "$(exports "$kernel")"
[[ $(exports "$kernel" | grep -c '^vakt_') == 83 ]] || fail "the kernel exports $(exports "$kernel" | grep -c '^vakt_') operations"
same "kernel imports" "$system_libraries" "$(imported_libraries "$kernel")"
same "host imports" "$system_libraries" "$(imported_libraries "$windows/bin/corvel.exe")"

for model in "$windows"/corvel.dir/*/corvelk_*.dll; do
    name=${model#"$windows/"}
    same "$name exports" "$(native_exports "$native/$name")" "$(exports "$model")"
    same "$name imports" "$(sort <<<"$system_libraries"$'\nlibstorn_simulator_kernel.dll')" "$(imported_libraries "$model")"
    others=$(kernel_imports "$model" | grep -v '^vakt_' || true)
    [[ -z $others ]] || fail "$name takes from the kernel: $others"
    [[ -n $(kernel_imports "$model") ]] || fail "$name imports no kernel operation"
done
[[ $(exports "$windows"/corvel.dir/Rostemar_*/*.dll) == tamb_open ]] || fail "the second model exports more than tamb_open"

if ((failures)); then echo "$failures failed" >&2; exit 1; fi
echo "binary tables: 1 passed, 0 failed"
