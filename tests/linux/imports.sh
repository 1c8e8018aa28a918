#!/usr/bin/env bash
# imports.sh NM OBJDUMP BUILD: each model library needs nothing but the kernel and the C runtime, and takes
# from them only kernel operations and the C library's own functions. The first model exports its entry
# points and generated names, undecorated, and the second `tamb_open` alone.
set -euo pipefail
nm=$1 objdump=$2 build=$3
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

needed_libraries() { "$objdump" -p "$1" | awk '$1 == "NEEDED" { print $2 }' | sort; }
# What a library takes from others, as `name` or `name@version`; a weak reference may stay unresolved.
imports() { "$nm" -D --undefined-only "$1" | awk '$1 == "U" { print $2 }'; }
exports() { "$nm" -D --defined-only "$1" | awk '{ print $3 }'; }

allowed=$'libc.so.6\nlibm.so.6\nlibstorn_simulator_kernel.so'
# How many kernel operations each model takes, and those of its list that it never needs, as ARCHITECTURE.md
# says.
declare -A operations=([Rostemar]=30 [Talvane]=72)
declare -A never=([Rostemar]="vakt_calloca vakt_vhdl_array_compare_equal vakt_vhdl_init_variable"
    [Talvane]="vakt_align vakt_spushz vakt_memset_double vakt_vhdl_array_compare_gthan")
models=("$build"/corvel.dir/*/corvelk_*.dll)
[[ -f ${models[0]} ]] || fail "there is no model library in $build/corvel.dir"
for model in "${models[@]}"; do
    [[ -f $model ]] || continue
    name=${model#"$build/"}
    others=$(comm -23 <(needed_libraries "$model") <(echo "$allowed"))
    [[ -z $others ]] || fail "$name needs $(echo $others)"
    others=$(imports "$model" | grep -v -e '^vakt_[a-z0-9_]*$' -e '@GLIBC_[0-9.]*$' || true)
    [[ -z $others ]] || fail "$name imports $(echo $others)"
    design=${name#corvel.dir/} && design=${design%%_*}
    taken=$(imports "$model" | grep -c '^vakt_' || true)
    ((taken == ${operations[$design]})) || fail "$name imports $taken kernel operations"
    for operation in ${never[$design]}; do
        ! imports "$model" | grep -qx "$operation" || fail "$name imports $operation"
    done
    if [[ $name == */Rostemar_* ]]; then
        [[ $(exports "$model") == tamb_open ]] || fail "$name exports more than tamb_open"
    else
        others=$(exports "$model" | grep -v -E '^((execute|transaction)_[0-9]+|[a-z0-9_]+_sub_[0-9]+)$' | sort)
        [[ $(echo $others) == "relocate sensitize simulate tamb_open" ]] || fail "$name exports $(echo $others)"
    fi
done

if ((failures)); then echo "$failures failed" >&2; exit 1; fi
echo "imports: 1 passed, 0 failed"
