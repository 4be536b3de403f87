"""The example of docs/python.md runs and draws its picture."""
import os
import pathlib
import subprocess
import sys


def test_the_example_script_runs(tmp_path):
    script = pathlib.Path(os.environ["RAYLITH_SOURCE_DIR"]) / "docs" / "python_example.py"
    picture = tmp_path / "amplifier.png"
    completed = subprocess.run([sys.executable, str(script), str(picture)], capture_output=True, text=True,
                               check=False)
    assert completed.returncode == 0, completed.stderr
    assert "0.1 J in, one pass: 2.08745679187358 J out" in completed.stdout
    assert "area 0.282743334 cm^2; gain 304286052845579 ; absorbed pump 3.3 J" in completed.stdout
    assert picture.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    assert picture.stat().st_size > 20_000
