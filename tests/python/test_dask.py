"""A tape checked on Dask's distributed scheduler: two worker processes on this machine read the
tape split into several CSV files and check their partitions; the rows are the same, one for
one, as check_tape on the whole tape in one process and as the table tool's --tape."""

import csv
import io
import os
import tempfile
import unittest

import dask.dataframe as dd
import pandas as pd
from distributed import Client, LocalCluster, get_task_stream

import tallowind
import tool

HEADER = ["loan_id", "amount", "term", "rate", "fees", "closing_date", "first_payment_date",
          "disclosed_apr", "disclosed_finance_charge", "disclosed_total_of_payments"]
FILES = 4


def loan(i):
    """Loan i of the tape: dated and undated, odd first periods, disclosed figures, and every
    ninth one bad in its own way."""
    amount = 60000 + 7919 * (i % 53) * 10
    term = (10, 15, 20, 30)[i % 4]
    rate = 3 + (i % 37) * 0.125
    fees = (i % 11) * 315.5
    closing, first = "", ""
    if i % 3:
        closing = f"2025-{1 + i % 12:02d}-{1 + i % 28:02d}"
        first = f"{2025 + (i % 12 + 2) // 12}-{1 + (i % 12 + 1) % 12:02d}-01"
    disclosed = ["", "", ""]
    if i % 5 == 0:
        disclosed[0] = f"{rate + (i % 3) * 0.1:.3f}"
    if i % 7 == 0:
        disclosed[1] = f"{amount * rate * term / 150:.2f}"
    bad = i % 9 == 4
    if bad and i % 2:
        fees = amount + 1  # nothing financed
    elif bad:
        term = 0
    return [f"L{i:04d}", f"{amount}", f"{term}", f"{rate}", f"{fees}", closing, first, *disclosed]


ROWS = [loan(i) for i in range(160)]


def write_csv(path, rows):
    with open(path, "w", newline="") as file:
        writer = csv.writer(file, lineterminator="\n")
        writer.writerow(HEADER)
        writer.writerows(rows)


def read_tape(source):
    # Every field as its text; an empty field stays empty.
    return pd.read_csv(source, dtype=str, keep_default_na=False)


class DaskTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        step = len(ROWS) // FILES
        for n in range(FILES):
            write_csv(os.path.join(cls.folder.name, f"tape-{n}.csv"), ROWS[n * step:(n + 1) * step])
        cls.whole = os.path.join(cls.folder.name, "whole.csv")
        write_csv(cls.whole, ROWS)
        cls.one_process = tallowind.check_tape(read_tape(cls.whole))

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_the_tape_has_every_kind_of_row(self):
        errors = self.one_process["error"]
        self.assertGreater((errors != "").sum(), 10)
        self.assertGreater(self.one_process["apr_accurate"].notna().sum(), 20)
        self.assertGreater(self.one_process["finance_charge_accurate"].notna().sum(), 15)
        self.assertIn(False, self.one_process["apr_accurate"].dropna().tolist())
        self.assertIn(True, self.one_process["apr_accurate"].dropna().tolist())

    def test_cluster_of_two_worker_processes(self):
        with LocalCluster(n_workers=2, processes=True, threads_per_worker=1,
                          dashboard_address=None) as cluster, Client(cluster) as client:
            tape = dd.read_csv(os.path.join(self.folder.name, "tape-*.csv"), dtype=str,
                               keep_default_na=False)
            self.assertEqual(tape.npartitions, FILES)
            checked = tape.map_partitions(tallowind.check_tape, meta=tallowind.TAPE_META)
            self.assertEqual(len(client.scheduler_info()["workers"]), 2)
            with get_task_stream(client) as stream:
                got = checked.compute(scheduler=client)
            # Both workers took part: the scheduler spreads the partitions over the idle workers.
            checks = [task for task in stream.data if "check_tape" in str(task["key"])]
            self.assertEqual(len(checks), FILES, [task["key"] for task in stream.data])
            self.assertEqual(len({task["worker"] for task in checks}), 2)
        pd.testing.assert_frame_equal(got.reset_index(drop=True), self.one_process)

    def test_the_tools_tape_check_writes_the_same_rows(self):
        done = tool.run("--tape", self.whole)
        self.assertEqual(done.returncode, 1, done.stderr)  # some rows failed
        self.assertEqual(tool.tape_rows(self.one_process, done.stdout, HEADER,
                                        tallowind.TAPE_COLUMNS), [])
        written = read_tape(io.StringIO(done.stdout))
        pd.testing.assert_frame_equal(written[HEADER], read_tape(self.whole))

if __name__ == "__main__":
    unittest.main()
