#!/usr/bin/env bash
# A tape of 30-year loans with odd first periods checked by `tallowind-table --tape` (the
# Appendix J APR of each loan's dated flows), against the npm package `financial` computing the
# level-payment `rate` of the same loans in Node (nper 360, pmt, pv: no dates), in one run.
# Prints rows per second per core for both, their ratio, and the tool's resident memory; with
# the Python module in the build tree, `tallowind.check_tape` on the same tape and
# `tallowind.level_apr` (vectorised) on the same loans too.
# Usage: bench/tape-vs-financial.sh [BUILD_DIR] [ROWS]    (defaults: build 1000000)
# Needs npm (the peer is installed into a temporary folder) and GNU time (/usr/bin/time).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rows=${2:-1000000}
tool="$build/cli/tallowind-table"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The same loans on every run: amounts, rates, fees and closing days from the row number.
# Closing on day d of a month, first payment on the 1st of the month after next: a first
# period of one month and some days (two months for d = 1).
awk -v n="$rows" 'BEGIN {
    print "loan_id,amount,term,rate,fees,closing_date,first_payment_date"
    for (i = 1; i <= n; i++) {
        amount = 80000 + (i * 7919) % 720000 + (i % 100) / 100
        rate = 2.5 + ((i * 37) % 600) / 100
        fees = 500 + (i * 13) % 6000
        m = 1 + int(i / 28) % 12
        d = 1 + i % 28
        pm = m + 2; py = 2025
        if (pm > 12) { pm -= 12; py++ }
        printf "L%d,%.2f,30,%.3f,%d,2025-%02d-%02d,%d-%02d-01\n", i, amount, rate, fees, m, d, py, pm
    }
}' >"$tmp/tape.csv"

cores=$(nproc)
echo "tape: $rows loans of 30 years with odd first periods; $cores cores"

# The tool: wall time, CPU time (user + system) and the peak resident set.
/usr/bin/time -f '%e %U %S %M' -o "$tmp/time" "$tool" --tape "$tmp/tape.csv" >"$tmp/out.csv"
read -r wall user sys rss <"$tmp/time"
failed=$(awk -F, 'NR > 1 && $NF != "" { n++ } END { print n + 0 }' "$tmp/out.csv")
tool_rate=$(awk -v r="$rows" -v u="$user" -v s="$sys" 'BEGIN { printf "%.0f", r / (u + s) }')
echo "tallowind-table --tape: ${wall} s wall, $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }') s CPU," \
    "$(awk -v r="$rows" -v w="$wall" 'BEGIN { printf "%.0f", r / w }') rows/s," \
    "$tool_rate rows/s per core, peak resident $((rss / 1024)) MiB, $failed rows failed"

# The peer: the level payment of each loan from its note rate (not timed), then `rate` for
# every loan, timed by the process's CPU time.
npm install --prefix "$tmp/npm" --no-audit --no-fund --silent financial >/dev/null
cat >"$tmp/peer.js" <<'JS'
const fs = require('fs');
const financial = require(process.argv[2]);
const lines = fs.readFileSync(process.argv[3], 'utf8').split('\n');
const n = lines.length - 2;
const pv = new Float64Array(n), pmt = new Float64Array(n);
for (let k = 0; k < n; k++) {
    const f = lines[k + 1].split(',');
    const amount = +f[1], r = +f[3] / 1200, fees = +f[4];
    pmt[k] = -Math.round(financial.pmt(r, 360, -amount) * 100) / 100;
    pv[k] = amount - fees;
}
const rates = new Float64Array(n);
const start = process.cpuUsage();
for (let k = 0; k < n; k++)
    rates[k] = financial.rate(360, pmt[k], pv[k], 0);
const used = process.cpuUsage(start);
const seconds = (used.user + used.system) / 1e6;
let nan = 0;
for (let k = 0; k < n; k++)
    if (Number.isNaN(rates[k])) nan++;
console.log(`${seconds} ${Math.round(n / seconds)} ${nan}`);
JS
read -r peer_seconds peer_rate peer_nan < <(node "$tmp/peer.js" "$tmp/npm/node_modules/financial" "$tmp/tape.csv")
echo "financial.rate (Node $(node --version)): ${peer_seconds} s CPU, $peer_rate rows/s per core," \
    "$peer_nan without a rate"
echo "ratio, tallowind-table --tape per core / financial.rate per core:" \
    "$(awk -v a="$tool_rate" -v b="$peer_rate" 'BEGIN { printf "%.3f", a / b }')"

# The Python module, when it is built: check_tape over the same tape as a DataFrame, and the
# vectorised level-payment APR (the window's CalcSimpleAPR) of the same loans.
if [ -d "$build/python" ] && PYTHONPATH="$build/python" /usr/bin/python3 -c 'import tallowind' 2>/dev/null; then
    PYTHONPATH="$build/python" /usr/bin/python3 - "$tmp/tape.csv" "$peer_rate" <<'PY'
import sys, time
import numpy as np
import pandas as pd
import tallowind
peer = float(sys.argv[2])
df = pd.read_csv(sys.argv[1], dtype={"loan_id": str, "closing_date": str, "first_payment_date": str})
start = time.process_time()
checked = tallowind.check_tape(df)
seconds = time.process_time() - start
per_core = len(df) / seconds
failed = int((checked["error"].fillna("") != "").sum())
print(f"tallowind.check_tape: {seconds:.3f} s CPU, {per_core:.0f} rows/s per core, "
      f"{failed} rows failed; ratio to financial.rate {per_core / peer:.3f}")
amount = df["amount"].to_numpy()
rate = df["rate"].to_numpy() / 1200
fees = df["fees"].to_numpy()
payment = np.round(amount * rate / (1 - (1 + rate) ** -360), 2)
months = np.full(len(amount), 360)
start = time.process_time()
tallowind.level_apr(months, amount - fees, payment)
seconds = time.process_time() - start
per_core = len(amount) / seconds
print(f"tallowind.level_apr: {seconds:.3f} s CPU, {per_core:.0f} rows/s per core; "
      f"ratio to financial.rate {per_core / peer:.3f}")
PY
else
    echo "tallowind: the Python module is not in $build/python; check_tape and level_apr not timed"
fi
