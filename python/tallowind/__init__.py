"""Tallowind's mortgage APR engine for Python, pandas and Dask.

The functions compute with the engine of the Tallowind window and of ``tallowind-table``, and
release the GIL while they do, so that threads run them side by side.

- ``table(...)``: the dict that ``tallowind-table --format json`` prints for a loan.
- ``flows_apr(doc)``: the Appendix J result of a flows document, as ``--flows --format json``.
- ``level_apr``, ``payment``, ``loan_apr``: element-wise over NumPy arrays of any shape, which
  broadcast against each other. Each returns ``Result(values, errors)``, a named tuple of a
  float64 array (NaN where an element cannot be computed) and an object array of the same
  shape holding ``""`` or that element's message. A bad element never raises.
- ``check_tape(df)``: the tape check of ``tallowind-table --tape`` on a pandas DataFrame; pass
  it to ``dask.dataframe.map_partitions`` with ``meta=tallowind.TAPE_META``.

Whole calls that cannot be computed raise: ``ValueError`` with the tool's message for a flows
document or an argument at fault (``NoRateError``, a ``ValueError``, when no rate solves the
flows), ``ArithmeticError`` with the tool's message for a math error.
"""

import datetime as _datetime
import json as _json
from typing import NamedTuple as _NamedTuple

import numpy as _np

from . import _tallowind
from ._tallowind import NoRateError

__all__ = [
    "NoRateError",
    "Result",
    "TAPE_COLUMNS",
    "TAPE_META",
    "flows_apr",
    "level_apr",
    "loan_apr",
    "payment",
    "table",
    "check_tape",
]


class Result(_NamedTuple):
    """An element-wise result: ``values`` (float64, NaN where an element failed) and
    ``errors`` (object array of ``str``: ``""`` where the element computed, else why not)."""

    values: _np.ndarray
    errors: _np.ndarray


def _finite(name, value):
    number = float(value)
    if not _np.isfinite(number):
        raise ValueError(f"invalid number for {name}: '{value}'")
    return number


def table(
    price=100000.0,
    down_percent=0.0,
    term=30,
    rate=8.75,
    fees=0.0,
    loan_step=1000.0,
    fee_step=1000.0,
    disclosed_apr=None,
):
    """The APR spread table of one loan: the dict ``tallowind-table --format json`` prints.

    Keywords are the tool's options: ``price``, ``down_percent`` (percent of the price),
    ``term`` (whole years, -32768 to 32767), ``rate`` (annual percent), ``fees`` (total fixed
    fees, dollars), ``loan_step`` and ``fee_step`` (dollars between rows and between fee
    columns), ``disclosed_apr`` (percent; adds ``apr_within_tolerance``). The dict holds
    ``down_payment``, ``loan``, ``payment``, ``apr``, ``grid`` (the cells' texts), ``grid_values``
    (the numbers behind them, None for a caption), ``loan_calculations`` and ``disclosure``: the
    Loan Estimate's figures with the fees as Other Fees and each fee's default treatment, or
    None when the loan gives none (no APR, fees below zero).

    Raises ValueError for an argument that is not a number or a term out of range, and
    ArithmeticError when the loan's results cannot be determined.
    """
    if isinstance(term, bool) or not isinstance(term, (int, _np.integer)):
        raise ValueError(f"invalid term for term: '{term}' (whole years from -32768 to 32767)")
    if not -32768 <= term <= 32767:
        raise ValueError(f"invalid term for term: '{term}' (whole years from -32768 to 32767)")
    text = _tallowind.table_json(
        price=_finite("price", price),
        down_percent=_finite("down_percent", down_percent),
        term=int(term),
        rate=_finite("rate", rate),
        fees=_finite("fees", fees),
        loan_step=_finite("loan_step", loan_step),
        fee_step=_finite("fee_step", fee_step),
        disclosed_apr=None if disclosed_apr is None else _finite("disclosed_apr", disclosed_apr),
    )
    return _json.loads(text)


def flows_apr(doc):
    """The Appendix J APR of a flows document: what ``tallowind-table --flows FILE --format
    json`` prints for it, as a dict.

    ``doc`` is the document as a dict (or its JSON text), in the form ``--flows`` reads:
    ``{"advances": [{"date": "2025-03-14", "amount": 196820.00}], "payments": [{"date":
    "2025-05-01", "amount": 1330.60, "count": 359, "every": "month"}, ...], "disclosed":
    {"apr": 7.125, ...}}``. The result holds ``apr``, ``unit_period``,
    ``unit_periods_per_year``, ``amount_financed``, ``finance_charge``, ``total_of_payments``,
    ``regular``, ``flows`` and, when the document discloses figures, ``verdicts``.

    Raises ValueError naming the entry and field at fault (``payments[2].date: not a date
    "2025-02-30"``), NoRateError when no rate makes the payments repay the advances.
    """
    if isinstance(doc, (str, bytes)):
        text = doc.decode("utf-8") if isinstance(doc, bytes) else doc
    else:
        text = _json.dumps(doc, allow_nan=False)
    return _json.loads(_tallowind.flows_json(text))


def _elementwise(function, *arrays):
    # Broadcast in NumPy, compute flat in the engine, and give the common shape back.
    arrays = _np.broadcast_arrays(*(_np.asarray(a, dtype=_np.float64) for a in arrays))
    shape = arrays[0].shape
    values, codes, texts = function(*(_np.ascontiguousarray(a).reshape(-1) for a in arrays))
    errors = _np.array([""] + list(texts), dtype=object)[codes]
    return Result(values.reshape(shape), errors.reshape(shape))


def level_apr(months, amount, payment):
    """The APR, percent a year, at which ``months`` level monthly payments of ``payment`` repay
    ``amount``: the engine's CalcSimpleAPR, bit for bit the window's and the tool's APR.

    Arrays of any shape broadcast. ``months`` must hold whole numbers (-393204 to 393204). As
    in the window, an amount not above 0 has no APR and gives 0. Returns ``Result(values,
    errors)``; an element with a non-number, fractional months or a math error is NaN with its
    message in ``errors``.
    """
    return _elementwise(_tallowind.level_apr, months, amount, payment)


def payment(months, principal, rate):
    """The level monthly payment that repays ``principal`` over ``months`` at the annual note
    rate ``rate`` (percent): the window's payment, the engine's CalcPayment at rate / 1200.

    Arrays of any shape broadcast. Returns ``Result(values, errors)`` as ``level_apr`` does.
    """
    return _elementwise(_tallowind.payment, months, principal, rate)



def _days(dates, name):
    # datetime64[D] day numbers, NaT for none; texts must be "YYYY-MM-DD".
    array = _np.asarray(dates)
    if array.dtype.kind == "M":
        return array.astype("datetime64[D]").view(_np.int64), None
    if array.dtype.kind == "f" and _np.isnan(array).all():
        return _np.full(array.shape, _np.iinfo(_np.int64).min, dtype=_np.int64), None
    # Dates as Python objects (datetime.date, pandas' Timestamp) count by their day.
    items = [
        item.isoformat()[:10] if isinstance(item, _datetime.date) else item
        for item in array.reshape(-1).tolist()
    ]
    days, codes, texts = _tallowind.tape_column(items, name, "date", False)
    errors = _np.array([""] + list(texts), dtype=object)[codes]
    return days.reshape(array.shape), errors.reshape(array.shape)


def loan_apr(amount, term, rate, fees=0.0, closing_date=None, first_payment_date=None):
    """The Appendix J APR of loans in the tool's loan form, element-wise.

    ``amount`` is the loan amount, ``term`` whole years (1 to 100), ``rate`` the note rate in
    percent, ``fees`` the prepaid finance charges. The flows are one advance of amount - fees
    on ``closing_date`` and the amortization schedule's payments monthly from
    ``first_payment_date`` (``datetime64[D]`` arrays, ``"YYYY-MM-DD"`` texts or NaT/None for
    none: both or neither); without dates, whole months from the advance. Arrays of any shape
    broadcast. Returns ``Result(values, errors)``: the APR in percent, NaN with the message
    where a loan cannot be computed (``"term: outside 1 to 100 years: 0"``).
    """
    closing, closing_errors = _days(closing_date, "closing_date")
    first, first_errors = _days(first_payment_date, "first_payment_date")
    amount, term, rate, fees, closing, first = _np.broadcast_arrays(
        _np.asarray(amount, dtype=_np.float64),
        _np.asarray(term, dtype=_np.float64),
        _np.asarray(rate, dtype=_np.float64),
        _np.asarray(fees, dtype=_np.float64),
        closing,
        first,
    )
    shape = amount.shape
    flat = [_np.ascontiguousarray(a).reshape(-1) for a in (amount, term, rate, fees, closing,
                                                             first)]
    none = _np.full(flat[0].shape, _np.nan)
    columns = _tallowind.check_tape(*flat, none, none, none)
    texts = _np.array([""] + list(columns["texts"]), dtype=object)
    values = columns["apr"]
    errors = texts[columns["error"]]
    # A date that is not one says so, rather than the loan's complaint of a missing date.
    for date_errors in (first_errors, closing_errors):
        if date_errors is not None:
            date_errors = _np.broadcast_to(date_errors, shape).reshape(-1)
            bad = date_errors != ""
            errors[bad] = date_errors[bad]
            values[bad] = _np.nan
    return Result(values.reshape(shape), errors.reshape(shape))


# The result columns of check_tape, in order, and their dtypes.
TAPE_COLUMNS = (
    "apr",
    "amount_financed",
    "finance_charge",
    "total_of_payments",
    "regular",
    "apr_accurate",
    "apr_rule",
    "finance_charge_accurate",
    "finance_charge_rule",
    "total_of_payments_accurate",
    "total_of_payments_rule",
    "error",
)
_TAPE_DTYPES = {
    "apr": "float64",
    "amount_financed": "float64",
    "finance_charge": "float64",
    "total_of_payments": "float64",
    "regular": "boolean",
    "apr_accurate": "boolean",
    "apr_rule": "object",
    "finance_charge_accurate": "boolean",
    "finance_charge_rule": "object",
    "total_of_payments_accurate": "boolean",
    "total_of_payments_rule": "object",
    "error": "object",
}
_REQUIRED = ("amount", "term", "rate")


def _tape_meta():
    import pandas as pd

    return pd.DataFrame({c: pd.Series(dtype=_TAPE_DTYPES[c]) for c in TAPE_COLUMNS})


def __getattr__(name):
    # The empty frame of check_tape's columns, made on first use: importing the package needs
    # no pandas.
    if name == "TAPE_META":
        return _tape_meta()
    raise AttributeError(f"module 'tallowind' has no attribute {name!r}")


# The tape's columns in the order the tool reads them; a row's first complaint is its error.
_READ = (
    ("amount", "number", True),
    ("term", "term", True),
    ("rate", "number", True),
    ("disclosed_apr", "number", False),
    ("disclosed_finance_charge", "number", False),
    ("disclosed_total_of_payments", "number", False),
    ("fees", "number", False),
    ("closing_date", "date", False),
    ("first_payment_date", "date", False),
)


def _tape_column(df, name, kind, required):
    # As the tool reads the field: (values, complaints or None).
    size = len(df)
    if name not in df.columns:
        if kind == "date":
            return _np.full(size, _np.iinfo(_np.int64).min, dtype=_np.int64), None
        return _np.full(size, _np.nan), None
    column = df[name]
    if kind == "date" and column.dtype.kind == "M":
        return column.to_numpy().astype("datetime64[D]").view(_np.int64), None
    items = column.astype(object).where(column.notna(), None).tolist()
    if kind == "date":
        items = [
            item.isoformat()[:10] if isinstance(item, _datetime.date) else item for item in items
        ]
    values, codes, texts = _tallowind.tape_column(items, name, kind, required)
    if not texts:
        return values, None
    return values, _np.array([""] + list(texts), dtype=object)[codes]


def check_tape(df):
    """Checks every loan of a tape: a DataFrame of ``check_tape``'s result columns
    (``TAPE_COLUMNS``) with ``df``'s index, one row for each of ``df``'s.

    ``df`` has the tape's columns: ``amount`` (the loan amount), ``term`` (whole years),
    ``rate`` (the note rate, percent), ``fees`` (prepaid finance charges, 0 when absent or
    empty), ``closing_date`` and ``first_payment_date`` (``YYYY-MM-DD`` texts or datetime64;
    both or neither), and optionally ``disclosed_apr``, ``disclosed_finance_charge`` and
    ``disclosed_total_of_payments`` (empty for not disclosed); other columns, ``loan_id`` among
    them, are not read. Numbers may be numeric columns or texts as a CSV reader leaves them.
    A row's flows are those of ``tallowind-table --tape``: one advance of amount - fees on
    the closing date and the amortization schedule's payments monthly from the first payment
    date; without dates, whole months.

    The result columns: ``apr`` (percent, unrounded), ``amount_financed``, ``finance_charge``,
    ``total_of_payments`` (float64), ``regular`` (boolean), ``apr_accurate``,
    ``finance_charge_accurate``, ``total_of_payments_accurate`` (boolean, NA where the figure
    was not disclosed) with their ``*_rule`` (the rule as the regulation cites it,
    ``"1026.22(a)(2)"``, else ``""``), and ``error``: ``""`` when the row computed, otherwise
    why not in the tool's words (``"invalid number for amount: 'abc'"``, ``"missing value for
    rate"``, ``"term: outside 1 to 100 years: 0"``), every other column then NaN, NA or
    ``""``; a field is read as the tool reads it, and a row's first complaint is its error. A
    bad row never raises.

    For Dask: ``ddf.map_partitions(tallowind.check_tape, meta=tallowind.TAPE_META)``. The
    GIL is released while the engine computes. ``df.join(tallowind.check_tape(df))`` gives
    the tape with the results appended, as the tool writes it.

    Raises ValueError when ``df`` lacks one of the columns ``amount``, ``term`` and ``rate``.
    """
    import pandas as pd

    for name in _REQUIRED:
        if name not in df.columns:
            raise ValueError(f"the tape has no column {name}")
    read = {}
    complaints = _np.full(len(df), "", dtype=object)
    for name, kind, required in reversed(_READ):
        read[name], column_complaints = _tape_column(df, name, kind, required)
        if column_complaints is not None:
            complaints = _np.where(column_complaints != "", column_complaints, complaints)
    fees = _np.where(_np.isnan(read["fees"]), 0.0, read["fees"])  # no fees
    columns = _tallowind.check_tape(
        read["amount"],
        read["term"],
        read["rate"],
        fees,
        read["closing_date"],
        read["first_payment_date"],
        read["disclosed_apr"],
        read["disclosed_finance_charge"],
        read["disclosed_total_of_payments"],
    )
    texts = _np.array([""] + list(columns["texts"]), dtype=object)
    bad = complaints != ""
    result = {}
    for name in TAPE_COLUMNS:
        values = columns[name]
        if _TAPE_DTYPES[name] == "float64":
            values = _np.where(bad, _np.nan, values)
        elif _TAPE_DTYPES[name] == "boolean":
            values = pd.arrays.BooleanArray(values == 1, (values < 0) | bad)
        else:
            values = texts[_np.where(bad, 0, values)]
        result[name] = values
    if bad.any():
        result["error"][bad] = complaints[bad]
    return pd.DataFrame(result, index=df.index, columns=list(TAPE_COLUMNS))
