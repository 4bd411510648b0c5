# Orca, started by the hearing test with this folder on PYTHONPATH, writes
# its debug log a line at a time rather than in blocks, so that the test
# reads what Orca said as soon as it has said it.
import builtins
import os

_open = builtins.open
_log = os.environ.get("KORVELD_ORCA_LOG")


def _open_log_by_lines(file, mode="r", buffering=-1, *args, **kwargs):
    if _log is not None and file == _log and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = _open_log_by_lines
