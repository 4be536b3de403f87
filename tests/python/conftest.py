import csv
import io
import os
import subprocess

import pytest


@pytest.fixture(autouse=True)
def empty_config_home(tmp_path, monkeypatch):
    """No test reads the media file of whoever runs it."""
    monkeypatch.setenv("XDG_CONFIG_HOME", str(tmp_path / "config"))
    return tmp_path / "config"


def run_calc(*arguments):
    """raylith-calc's csv rows for the arguments, each a dict by column key."""
    completed = subprocess.run([os.environ["RAYLITH_CALC"], *arguments, "--format", "csv"],
                               capture_output=True, text=True, check=False,
                               env={**os.environ, "LC_ALL": "C"})
    assert completed.returncode in (0, 1), completed.stderr
    return list(csv.DictReader(io.StringIO(completed.stdout)))


@pytest.fixture
def calc():
    return run_calc
