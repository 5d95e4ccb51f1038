"""The table tool as the tests run it: a real process, its output read back."""

import json
import os
import subprocess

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
