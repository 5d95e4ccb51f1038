"""The Python module against the table tool, a real process: the same tables and APRs to the
last bit, the same Appendix J results, and NaN with a message for each bad element."""

import json
import math
import os
import sys
import tempfile
import threading
import unittest

import numpy as np

import tallowind
import tool

# Loans of every kind the window meets: long and short terms, a zero rate, fees that reach the
# loan (no APR, so no disclosure figures), fees below zero (an amount no disclosure takes), a
# disclosed APR inside and outside the tolerance, odd steps.
LOANS = {
    "thirty_years": dict(price=250000, down_percent=20, term=30, rate=6.5, fees=3000),
    "fifteen_years": dict(price=180000, down_percent=10, term=15, rate=5.875, fees=2150.5),
    "one_year": dict(price=12000, down_percent=0, term=1, rate=9, fees=250, loan_step=100),
    "zero_rate": dict(price=90000, down_percent=5, term=10, rate=0, fees=1200, fee_step=250),
    "fees_reach_loan": dict(price=5000, down_percent=0, term=5, rate=7, fees=5000),
    "negative_fees": dict(price=100000, term=30, rate=8.75, fees=-500),
    "disclosed_within": dict(price=200000, term=30, rate=7, fees=4000, disclosed_apr=7.25),
    "disclosed_outside": dict(price=200000, term=30, rate=7, fees=4000, disclosed_apr=7.5),
    "defaults": dict(),
}


class TableTest(unittest.TestCase):
    def test_table_is_the_tools_json(self):
        for name, loan in LOANS.items():
            with self.subTest(name):
                expected = tool.json_of(*tool.options(**loan), "--format", "json")
                self.assertEqual(tallowind.table(**loan), expected)

    def test_math_error_raises_the_tools_message(self):
        for name, loan in {"no_term": dict(term=0), "rate_of_minus_100_a_month": dict(rate=-1200)}.items():
            with self.subTest(name):
                message = tool.message_of(*tool.options(**loan), "--format", "json")
                with self.assertRaises(ArithmeticError) as raised:
                    tallowind.table(**loan)
                self.assertEqual(str(raised.exception), message)

    def test_bad_arguments_raise(self):
        for name, loan in {"fractional_term": dict(term=30.5), "term_beyond_tool": dict(term=40000),
                           "nan_price": dict(price=math.nan)}.items():
            with self.subTest(name), self.assertRaises(ValueError):
                tallowind.table(**loan)


class LevelAprTest(unittest.TestCase):
    def test_apr_and_every_fee_cell_bit_for_bit(self):
        # Each fee cell of the table is CalcSimpleAPR(months, row loan - column fees, payment):
        # the whole grid at once, rows against columns by broadcasting.
        for name, loan in LOANS.items():
            with self.subTest(name):
                out = tool.json_of(*tool.options(**loan), "--format", "json")
                months = 12 * loan.get("term", 30)
                fees = loan.get("fees", 0)
                apr = tallowind.level_apr(months, out["loan"] - fees, out["payment"])
                self.assertEqual(apr.values.shape, ())
                self.assertEqual(float(apr.values), out["apr"])
                grid = out["grid_values"]
                row_loans = np.array([[row[0]] for row in grid[1:]])
                column_fees = np.array(grid[0][2:])
                cells = tallowind.level_apr(months, row_loans - column_fees, out["payment"])
                self.assertEqual(cells.values.shape, (11, 6))
                self.assertEqual(cells.values.tolist(), [row[2:] for row in grid[1:]])
                self.assertTrue((cells.errors == "").all())

    def test_payment_is_the_tools(self):
        for name, loan in LOANS.items():
            with self.subTest(name):
                out = tool.json_of(*tool.options(**loan), "--format", "json")
                got = tallowind.payment(12 * loan.get("term", 30), out["loan"], loan.get("rate", 8.75))
                self.assertEqual(float(got.values), out["payment"])

    def test_payment_against_the_annuity_formula(self):
        months = np.array([12, 180, 360])
        got = tallowind.payment(months, 200000, 6).values
        r = 6 / 1200
        for n, value in zip(months, got):
            self.assertAlmostEqual(value, 200000 * r / (1 - (1 + r) ** -int(n)), delta=1e-9)

    def test_bad_elements_are_nan_with_their_message(self):
        months = np.array([[360, 360.5, 360], [360, 360, 360]])
        amount = np.array([[200000, 200000, math.nan], [math.inf, 150000, 200000]])
        payment = np.array([1264.14, 1264.14, 1264.14])
        apr = tallowind.level_apr(months, amount, payment)
        self.assertEqual(apr.values.shape, (2, 3))
        self.assertEqual(apr.errors.tolist(), [
            ["", "months: not a whole number from -393204 to 393204", "amount: not a number"],
            ["amount: not a number", "", ""]])
        self.assertEqual(np.isnan(apr.values).tolist(), [[False, True, True], [True, False, False]])
        good = tallowind.level_apr(360, [200000, 150000, 200000], 1264.14).values
        self.assertEqual(apr.values[[0, 1, 1], [0, 1, 2]].tolist(), good.tolist())

    def test_math_error_element_says_the_tools_message(self):
        message = tool.message_of("--rate", -1200, "--format", "json")
        got = tallowind.payment(360, 100000, [6, -1200])
        self.assertTrue(math.isnan(got.values[1]))
        self.assertEqual(got.errors.tolist(), ["", message])
        self.assertFalse(math.isnan(got.values[0]))


# 12 CFR 1026 App. J (b)(9)-style cases as flows documents: dated with disclosed figures, a
# positional one, and a series kept on the month's end.
DOCUMENTS = {
    "dated_with_disclosed": {
        "advances": [{"date": "2025-03-14", "amount": 196820.00}],
        "payments": [{"date": "2025-05-01", "amount": 1330.60, "count": 359, "every": "month"},
                     {"date": "2055-04-01", "amount": 1336.54}],
        "disclosed": {"apr": 7.125, "finance_charge": 282201.94, "total_of_payments": 479021.94},
    },
    "positional": {
        "unit_period": "month",
        "advances": [{"t": 0, "amount": 5000}],
        "payments": [{"t": 1, "amount": 230, "count": 24, "every": "month"}],
    },
    "month_end_series": {
        "advances": [{"date": "2025-01-15", "amount": 10000}],
        "payments": [{"date": "2025-02-28", "amount": 870, "count": 12, "every": "month",
                      "day": "end"}],
        "disclosed": {"apr": 8.5},
    },
}


class FlowsTest(unittest.TestCase):
    def tool_on(self, document):
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as file:
            json.dump(document, file)
        self.addCleanup(os.unlink, file.name)
        return file.name

    def test_result_is_the_tools(self):
        for name, document in DOCUMENTS.items():
            with self.subTest(name):
                expected = tool.json_of("--flows", self.tool_on(document), "--format", "json")
                got = tallowind.flows_apr(document)
                self.assertEqual(got, expected)
                self.assertEqual(tallowind.flows_apr(json.dumps(document)), expected)
        self.assertEqual(set(tallowind.flows_apr(DOCUMENTS["dated_with_disclosed"])["verdicts"]),
                         {"apr", "finance_charge", "total_of_payments"})

    def test_bad_document_raises_the_tools_message(self):
        bad = {
            "impossible_date": {"advances": [{"date": "2025-02-30", "amount": 100}],
                                "payments": [{"date": "2025-03-01", "amount": 101}]},
            "no_payments": {"advances": [{"date": "2025-02-01", "amount": 100}]},
            "unknown_member": {"advances": [], "payments": [], "colour": "red"},
        }
        for name, document in bad.items():
            with self.subTest(name):
                path = self.tool_on(document)
                message = tool.message_of("--flows", path, "--format", "json").removeprefix(path + ": ")
                with self.assertRaises(ValueError) as raised:
                    tallowind.flows_apr(document)
                self.assertEqual(str(raised.exception), message)


class LoanAprTest(unittest.TestCase):
    def test_dated_loans_are_the_tools_loan_form(self):
        # The tool's loan form with nothing down: the loan is the price.
        loans = [(200000, 30, 6.5, 3000, "2025-03-14", "2025-05-01"),
                 (150000, 15, 5.25, 0, "2024-12-31", "2025-02-28"),
                 (80000, 10, 8, 1500.25, "2025-06-20", "2025-07-01")]
        amount, term, rate, fees, closing, first = map(np.array, zip(*loans))
        got = tallowind.loan_apr(amount, term, rate, fees, closing.astype("datetime64[D]"),
                                 first.astype("datetime64[D]"))
        self.assertTrue((got.errors == "").all(), got.errors)
        for i, (a, t, r, f, c, p) in enumerate(loans):
            with self.subTest(i):
                expected = tool.json_of("--price", a, "--down-percent", 0, "--term", t, "--rate", r,
                                        "--fees", f, "--closing-date", c, "--first-payment-date", p,
                                        "--format", "json")
                self.assertEqual(got.values[i], expected["apr"])

    def test_dates_as_texts_and_python_dates(self):
        import datetime

        import pandas as pd

        closing = ["2025-03-14", datetime.date(2025, 3, 14), pd.Timestamp("2025-03-14"),
                   "2025-02-30", "14/03/2025"]
        got = tallowind.loan_apr(200000, 30, 6.5, 3000, closing, "2025-05-01")
        typed = tallowind.loan_apr(200000, 30, 6.5, 3000, np.datetime64("2025-03-14"),
                                   np.datetime64("2025-05-01"))
        self.assertEqual(got.values[:3].tolist(), [float(typed.values)] * 3)
        self.assertEqual(got.errors.tolist(), [
            "", "", "",
            "invalid date for closing_date: '2025-02-30' (YYYY-MM-DD from 1900-01-01 to 2299-12-31)",
            "invalid date for closing_date: '14/03/2025' (YYYY-MM-DD from 1900-01-01 to 2299-12-31)"])
        self.assertTrue(np.isnan(got.values[3:]).all())

    def test_bad_loans_are_nan_with_their_message(self):
        got = tallowind.loan_apr(
            [200000, 200000, 200000, 200000, -5, 200000],
            [30, 0, 30, 30, 30, np.inf], 6.5, 1000,
            np.array(["2025-03-14", "2025-03-14", "2025-03-14", "NaT", "NaT", "NaT"],
                     dtype="datetime64[D]"),
            np.array(["2025-05-01", "2025-05-01", "2025-03-01", "2025-05-01", "NaT", "NaT"],
                     dtype="datetime64[D]"))
        self.assertEqual(got.errors.tolist(), [
            "", "term: outside 1 to 100 years: 0",
            "first_payment_date: not after the closing date 2025-03-14",
            "closing_date: missing, while first_payment_date is given",
            "amount: not an amount above 0 up to 100000000000: -5",
            # As the tool's --tape says of a term "inf".
            "invalid term for term: 'inf' (whole years)"])
        self.assertEqual(np.isnan(got.values).tolist(), [False, True, True, True, True, True])


class GilTest(unittest.TestCase):
    """Each call lets other threads run while the engine computes. With a switch interval of
    an hour no thread gives the GIL up unless it blocks or releases it: the main thread, waiting
    for the GIL since it started the worker, runs again while the worker is inside the call only
    if the call has released it. The arrays given to NumPy stay short, below the size at which
    its own loops release the GIL, and each call takes long enough for the main thread to wake."""

    def calls(self):
        rows = 3000

        def numbers(value):
            return np.full(rows, value, dtype=np.float64)

        no_dates = np.full(rows, np.iinfo(np.int64).min)
        return {
            "table": (tallowind.table, dict(term=300)),
            "flows_apr": (tallowind.flows_apr, dict(doc={
                "advances": [{"date": "2025-01-01", "amount": 1000000}],
                "payments": [{"date": "2025-02-01", "amount": 100, "count": 99999,
                              "every": "day"}]})),
            "level_apr": (tallowind.level_apr, dict(months=393204, amount=[2e5, 3e5],
                                                    payment=700)),
            # The engine call of check_tape and loan_apr alone: their pandas and NumPy steps
            # around it may give the GIL up by themselves.
            "check_tape": (tallowind._tallowind.check_tape, dict(
                amount=numbers(2e5), term=numbers(100), rate=numbers(6.5), fees=numbers(0),
                closing_date=no_dates, first_payment_date=no_dates,
                disclosed_apr=numbers(np.nan), disclosed_finance_charge=numbers(np.nan),
                disclosed_total_of_payments=numbers(np.nan))),
        }

    def test_other_threads_run_during_each_call(self):
        interval = sys.getswitchinterval()
        self.addCleanup(sys.setswitchinterval, interval)
        for name, (function, arguments) in self.calls().items():
            with self.subTest(name):
                state = {"inside": False, "done": False}

                def work():
                    state["inside"] = True
                    function(**arguments)
                    state["done"] = True

                sys.setswitchinterval(3600)
                worker = threading.Thread(target=work)
                worker.start()
                seen_inside = state["inside"] and not state["done"]
                worker.join()
                sys.setswitchinterval(interval)
                self.assertTrue(seen_inside)


if __name__ == "__main__":
    unittest.main()
