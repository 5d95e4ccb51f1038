"""check_tape on a small tape of good, bad and disclosed rows: each good row against the table
tool's loan form (dated) or the Appendix J result of the loan's payments placed in whole months
(undated), each bad row with its message and nothing else."""

import math
import unittest

import numpy as np
import pandas as pd

import tallowind
import tool

GOOD = {
    # loan_id: amount, term, rate, fees, closing, first payment, disclosed apr, fc, tp
    "dated": (200000, 30, 6.5, 3000, "2025-03-14", "2025-05-01", None, None, None),
    "dated_short_first_period": (150000, 15, 5.25, 0, "2025-01-20", "2025-02-01", None, None, None),
    "disclosed_all_accurate": (200000, 30, 6.5, 3000, "2025-03-14", "2025-05-01", 6.6, 258000, 455085.82),
    "disclosed_apr_outside": (200000, 30, 6.5, 3000, "2025-03-14", "2025-05-01", 6.9, None, None),
    "disclosed_charge_understated": (200000, 30, 6.5, 3000, "2025-03-14", "2025-05-01", None, 257000, None),
    "undated": (120000, 20, 7.125, 1850.5, None, None, None, None, None),
    "undated_disclosed": (120000, 20, 7.125, 1850.5, None, None, 7.3, None, None),
}
BAD = {
    "amount_not_a_number": ("abc", 30, 6.5, 0, None, None, "invalid number for amount: 'abc'"),
    "rate_missing": (100000, 30, "", 0, None, None, "missing value for rate"),
    "term_zero": (100000, 0, 6.5, 0, None, None, "term: outside 1 to 100 years: 0"),
    "term_fractional": (100000, 29.5, 6.5, 0, None, None,
                        "invalid term for term: '29.5' (whole years)"),
    "rate_infinite": (100000, 30, "inf", 0, None, None, "invalid number for rate: 'inf'"),
    "first_complaint_wins": ("", "x", "", 0, "2025-02-30", None, "missing value for amount"),
    "dates_out_of_order": (100000, 30, 6.5, 0, "2025-05-01", "2025-03-14",
                           "first_payment_date: not after the closing date 2025-05-01"),
    "closing_date_alone": (100000, 30, 6.5, 0, "2025-03-14", None,
                           "first_payment_date: missing, while closing_date is given"),
    "impossible_date": (100000, 30, 6.5, 0, "2025-02-30", "2025-04-01",
                        "invalid date for closing_date: '2025-02-30' "
                        "(YYYY-MM-DD from 1900-01-01 to 2299-12-31)"),
    "date_with_a_byte_beyond_ascii": (100000, 30, 6.5, 0, "2025-03-14\u00e9", "2025-04-01",
                                      "invalid date for closing_date: '2025-03-14\\xc3\\xa9' "
                                      "(YYYY-MM-DD from 1900-01-01 to 2299-12-31)"),
    "fees_reach_amount": (5000, 5, 7, 5000, None, None,
                          "fees: the fees reach or exceed the loan: nothing is financed"),
}


def tape():
    rows = {k: dict(zip(("amount", "term", "rate", "fees", "closing_date", "first_payment_date",
                         "disclosed_apr", "disclosed_finance_charge", "disclosed_total_of_payments"),
                        v)) for k, v in GOOD.items()}
    for k, (a, t, r, f, c, p, _) in BAD.items():
        rows[k] = dict(amount=a, term=t, rate=r, fees=f, closing_date=c, first_payment_date=p)
    # As a CSV reader leaves a tape: every field a text, empty where nothing is given.
    frame = pd.DataFrame.from_dict(rows, orient="index").rename_axis("loan_id")
    return frame.apply(lambda column: column.map(lambda v: "" if pd.isna(v) else str(v)))


def expected_undated(amount, term, rate, fees, disclosed_apr):
    # The loan's payments in whole months from the advance, as the tool's table knows them.
    lc = tool.json_of("--price", amount, "--term", term, "--rate", rate, "--fees", fees,
                      "--format", "json")["loan_calculations"]
    document = {
        "unit_period": "month",
        "advances": [{"t": 0, "amount": lc["amount_financed"]}],
        "payments": [{"t": 1, "amount": lc["payment"], "count": lc["payments"] - 1, "every": "month"},
                     {"t": lc["payments"], "amount": lc["final_payment"]}],
    }
    if disclosed_apr is not None:
        document["disclosed"] = {"apr": disclosed_apr}
    return tallowind.flows_apr(document)


class CheckTapeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tape = tape()
        cls.result = tallowind.check_tape(cls.tape)

    def test_columns_index_and_dtypes(self):
        self.assertEqual(list(self.result.columns), list(tallowind.TAPE_COLUMNS))
        self.assertTrue(self.result.index.equals(self.tape.index))
        self.assertTrue(self.result.dtypes.equals(tallowind.TAPE_META.dtypes))

    def test_good_rows_are_the_tools(self):
        for loan_id, (a, t, r, f, c, p, da, dfc, dtp) in GOOD.items():
            with self.subTest(loan_id):
                if c:
                    disclosed = [item for option, value in (("--disclosed-apr", da),
                                 ("--disclosed-finance-charge", dfc),
                                 ("--disclosed-total-of-payments", dtp)) if value is not None
                                 for item in (option, value)]
                    expected = tool.json_of("--price", a, "--term", t, "--rate", r, "--fees", f,
                                            "--closing-date", c, "--first-payment-date", p,
                                            *disclosed, "--format", "json")
                else:
                    expected = expected_undated(a, t, r, f, da)
                row = self.result.loc[loan_id]
                self.assertEqual(row["error"], "")
                for name in ("apr", "amount_financed", "finance_charge", "total_of_payments", "regular"):
                    self.assertEqual(row[name], expected[name], name)
                for figure in ("apr", "finance_charge", "total_of_payments"):
                    verdict = expected["verdicts"].get(figure)
                    if verdict is None:
                        self.assertIs(row[figure + "_accurate"], pd.NA)
                        self.assertEqual(row[figure + "_rule"], "")
                    else:
                        self.assertEqual(row[figure + "_accurate"], verdict["accurate"])
                        self.assertEqual(row[figure + "_rule"], verdict["rule"])

    def test_verdicts_go_both_ways(self):
        self.assertEqual(self.result.loc["disclosed_all_accurate", "total_of_payments_accurate"], True)
        self.assertEqual(self.result.loc["disclosed_apr_outside", "apr_accurate"], False)
        self.assertEqual(self.result.loc["disclosed_charge_understated", "finance_charge_accurate"], False)

    def test_bad_rows_say_why_and_nothing_else(self):
        for loan_id, (*_, message) in BAD.items():
            with self.subTest(loan_id):
                row = self.result.loc[loan_id]
                self.assertEqual(row["error"], message)
                for name in ("apr", "amount_financed", "finance_charge", "total_of_payments"):
                    self.assertTrue(math.isnan(row[name]), name)
                for name in ("regular", "apr_accurate", "finance_charge_accurate",
                             "total_of_payments_accurate"):
                    self.assertIs(row[name], pd.NA, name)
                for name in ("apr_rule", "finance_charge_rule", "total_of_payments_rule"):
                    self.assertEqual(row[name], "", name)

    def test_the_tools_tape_check_writes_the_same_rows(self):
        done = tool.run("--tape", "-", stdin=self.tape.reset_index().to_csv(index=False))
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertEqual(tool.tape_rows(self.result, done.stdout, ["loan_id", *self.tape.columns],
                                        tallowind.TAPE_COLUMNS), [])

    def test_numeric_columns_give_the_same_rows(self):
        typed = pd.DataFrame({
            "amount": [200000.0, 120000.0], "term": [30, 20], "rate": [6.5, 7.125],
            "fees": [3000.0, np.nan],
            "closing_date": np.array(["2025-03-14", "NaT"], dtype="datetime64[ns]"),
            "first_payment_date": np.array(["2025-05-01", "NaT"], dtype="datetime64[ns]"),
        }, index=["dated", "undated_no_fees"])
        got = tallowind.check_tape(typed)
        pd.testing.assert_series_equal(got.loc["dated"], self.result.loc["dated"])
        no_fees = tallowind.check_tape(self.tape.loc[["undated"]].assign(fees=""))
        self.assertEqual(got.loc["undated_no_fees", "apr"], no_fees["apr"].iloc[0])

    def test_empty_tape_gives_the_meta(self):
        got = tallowind.check_tape(self.tape.iloc[:0])
        self.assertEqual(len(got), 0)
        self.assertTrue(got.dtypes.equals(tallowind.TAPE_META.dtypes))

    def test_missing_column_raises(self):
        with self.assertRaisesRegex(ValueError, "the tape has no column rate"):
            tallowind.check_tape(self.tape.drop(columns="rate"))


if __name__ == "__main__":
    unittest.main()
