#!/usr/bin/env bash
# Times the table tool's whole process for the default JSON table against a bare C++ process
# that computes and prints the same table (table_baseline), the two alternating, and prints
# each pair's ratio and their median.
# Usage: bench/table-tool-ratio.sh [BUILD_DIR] [PAIRS]
set -euo pipefail
build=${1:-build}
pairs=${2:-31}
# In a user's locale, not the C locale: reading a real one is part of what the tool does.
locale=(env LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8)
tool=("${locale[@]}" "$build/cli/tallowind-table" --format json)
base=("${locale[@]}" "$build/bench/table_baseline")

elapsed() { # COMMAND... -> microseconds
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    local end=$EPOCHREALTIME
    echo $(((${end/./} - ${start/./})))
}

"${tool[@]}" >/dev/null && "${base[@]}" >/dev/null # warm the caches
ratios=()
for ((i = 0; i < pairs; i++)); do
    t=$(elapsed "${tool[@]}")
    b=$(elapsed "${base[@]}")
    ratios+=("$(awk -v t="$t" -v b="$b" 'BEGIN { printf "%.3f", t / b }')")
    echo "pair $((i + 1)): tool ${t} us, baseline ${b} us, ratio ${ratios[-1]}"
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ r[NR] = $1 } END { print "median ratio " r[int((NR + 1) / 2)] }'
