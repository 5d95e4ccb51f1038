"""The table tool as the tests run it: a real process, its output read back."""

import io
import json
import math
import os
import subprocess

import pandas as pd

TOOL = os.environ["TALLOWIND_TABLE_TOOL"]


def run(*args, stdin=None):
    return subprocess.run(
        [TOOL, *map(str, args)], input=stdin, capture_output=True, text=True, timeout=120
    )


def json_of(*args):
    done = run(*args)
    if done.returncode != 0:
        raise AssertionError(f"tallowind-table {args} failed: {done.stderr}")
    return json.loads(done.stdout)


def message_of(*args):
    """What the tool says on standard error, without its leading name."""
    done = run(*args)
    if done.returncode == 0:
        raise AssertionError(f"tallowind-table {args} did not fail")
    return done.stderr.strip().removeprefix("tallowind-table: ")


def options(**keywords):
    """Keyword arguments as the tool's options: down_percent=20 -> --down-percent 20."""
    return [item for key, value in keywords.items() for item in ("--" + key.replace("_", "-"), value)]


def tape_rows(checked, stdout, tape_columns, result_columns):
    """The differences between check_tape's rows and the tool's --tape output for the same
    tape: none when every result field is the text the tool writes for that value."""
    written = pd.read_csv(io.StringIO(stdout), dtype=str, keep_default_na=False)
    if list(written.columns) != list(tape_columns) + list(result_columns):
        return [f"columns {list(written.columns)}"]
    if len(written) != len(checked):
        return [f"{len(written)} rows written for {len(checked)}"]
    differences = []
    for (label, row), (_, texts) in zip(checked.iterrows(), written.iterrows()):
        for name in result_columns:
            value, text = row[name], texts[name]
            if value is pd.NA:
                same = text == ""
            elif name == "regular" or name.endswith("_accurate"):
                same = text == ("true" if value else "false")
            elif isinstance(value, float):
                same = text == "" if math.isnan(value) else float(text) == value
            else:
                same = text == value
            if not same:
                differences.append(f"{label} {name}: {text!r} written, {value!r} checked")
    return differences
