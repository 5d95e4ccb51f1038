"""Tallowind's mortgage APR engine for Python, pandas and Dask."""

from typing import Any, NamedTuple

import numpy as np
import numpy.typing as npt
import pandas as pd

_Numbers = npt.ArrayLike
_Dates = npt.ArrayLike | str | np.datetime64 | None

class NoRateError(ValueError):
    """No rate makes the payments repay the advances."""

class Result(NamedTuple):
    values: npt.NDArray[np.float64]
    errors: npt.NDArray[np.object_]

TAPE_COLUMNS: tuple[str, ...]
TAPE_META: pd.DataFrame

def table(
    price: float = ...,
    down_percent: float = ...,
    term: int = ...,
    rate: float = ...,
    fees: float = ...,
    loan_step: float = ...,
    fee_step: float = ...,
    disclosed_apr: float | None = ...,
) -> dict[str, Any]:
    """The dict ``tallowind-table --format json`` prints for one loan, ``disclosure`` included."""

def flows_apr(doc: dict[str, Any] | str | bytes) -> dict[str, Any]:
    """The Appendix J result of a flows document, as ``--flows --format json`` prints it."""

def level_apr(months: _Numbers, amount: _Numbers, payment: _Numbers) -> Result:
    """CalcSimpleAPR element-wise, broadcast: the window's APR, percent a year."""

def payment(months: _Numbers, principal: _Numbers, rate: _Numbers) -> Result:
    """The window's level monthly payment element-wise, ``rate`` in annual percent."""

def loan_apr(
    amount: _Numbers,
    term: _Numbers,
    rate: _Numbers,
    fees: _Numbers = ...,
    closing_date: _Dates = ...,
    first_payment_date: _Dates = ...,
) -> Result:
    """The Appendix J APR of loans in the tool's loan form, element-wise, broadcast."""

def check_tape(df: pd.DataFrame) -> pd.DataFrame:
    """The tape check of ``tallowind-table --tape``: the result columns, ``df``'s index."""
