"""Columns: many values formatted in one call into C, then laid out as a
numpy array of str without a Python loop per value.

The C column functions write the texts back to back and record where each
ends (offsets, as an Arrow string column); one more C call spreads them into
the fixed-width UTF-32 cells of numpy's '<U' layout.
"""


import os
import threading
from concurrent.futures import ThreadPoolExecutor

import numpy as np

from . import _library
from ._errors import Error

# Values per call into C: keeps each call's texts well below the 4 GiB the
# 32-bit offsets reach, and the scratch buffers small.
_CHUNK = 1 << 20
# A first guess of the bytes a text takes; the buffer grows when short.
_GUESS = 16
# A column is split over threads only in parts of at least this many
# values: below it a thread's start costs more than it saves.
_MIN_PART = 1 << 16

_pool_lock = threading.Lock()
# One thread unless the caller asks for more: the package starts no
# threads of its own in a process that may already use every core (Dask's
# workers, a process pool, a web server).
_pool = {"threads": 1, "executor": None, "pid": None}


def set_threads(count):
    """How many threads one column may use (ctypes releases the GIL for each
    call into C); 1 keeps every column in the calling thread."""
    if isinstance(count, bool) or not isinstance(count, int):
        raise TypeError("threads must be an int, not %s" % type(count).__name__)
    if count < 1:
        raise ValueError("threads must be at least 1, not %d" % count)
    with _pool_lock:
        executor, _pool["executor"] = _pool["executor"], None
        _pool["threads"] = count
    if executor is not None:
        executor.shutdown(wait=False)


def threads():
    """The threads one column may use (set_threads)."""
    return _pool["threads"]


def _run(tasks):
    """The results of the calls `tasks`, on the pool when there are several."""
    if len(tasks) == 1 or _pool["threads"] == 1:
        return [task() for task in tasks]
    with _pool_lock:
        # A child process after fork has none of its parent's threads.
        if _pool["executor"] is None or _pool["pid"] != os.getpid():
            _pool["executor"] = ThreadPoolExecutor(_pool["threads"], "qxfmt-column")
            _pool["pid"] = os.getpid()
        executor = _pool["executor"]
    return [f.result() for f in [executor.submit(task) for task in tasks]]


def _ranges(n):
    """(start, count) of the parts of a column of n values."""
    parts = max(-(-n // _CHUNK), min(_pool["threads"], n // _MIN_PART))
    step = -(-n // parts)
    return [(start, min(step, n - start)) for start in range(0, n, step)]


def _format_chunk(call, values, start, count, itemsize):
    """Texts of values[start:start+count] as (bytes buffer, offsets)."""
    size = max(64, count * _GUESS)
    buf = np.empty(size, np.uint8)
    offsets = np.zeros(count + 1, np.uint32)
    base = values.ctypes.data + start * itemsize
    done = 0
    while True:
        k = call(
            base + done * itemsize,
            count - done,
            buf.ctypes.data,
            size,
            offsets.ctypes.data + done * 4,
        )
        if k < 0:
            raise Error(int(k))
        done += int(k)
        if done == count:
            return buf, offsets
        # Text `done` did not fit: grow to what the texts so far say the
        # rest needs, keeping what was written.
        written = int(offsets[done])
        size = max(2 * size, written + (written // max(done, 1) + 1) * (count - done) * 5 // 4)
        grown = np.empty(size, np.uint8)
        grown[: offsets[done]] = buf[: offsets[done]]
        buf = grown


def format_column(call, values):
    """Every value of the contiguous 1-d (or 2-d, for packed addresses)
    array `values` through `call(values_ptr, n, buf, size, offsets)`, as a
    numpy array of str (dtype '<U' of the longest text)."""
    n = values.shape[0]
    if n == 0:
        return np.empty(0, "<U1")
    itemsize = values.itemsize * (values.shape[1] if values.ndim == 2 else 1)
    ranges = _ranges(n)
    parts = _run(
        [lambda r=r: _format_chunk(call, values, r[0], r[1], itemsize) for r in ranges]
    )
    # A text's bytes bound its code points: the widest in bytes is wide enough.
    width = max(1, max(int(np.diff(o).max()) for _, o in parts))
    cells = np.empty((n, width), np.uint32)

    def spread(start, buf, offsets):
        count = offsets.size - 1
        got = _library.column_utf32_cells(
            buf.ctypes.data, offsets.ctypes.data, count, cells[start:].ctypes.data, width
        )
        if got < 0:
            raise Error(int(got))
        return int(got)

    longest = max(
        _run([lambda r=r, p=p: spread(r[0], p[0], p[1]) for r, p in zip(ranges, parts)])
    )
    texts = cells.view("<U%d" % width).reshape(n)
    # Fewer code points than bytes (a text past ASCII): the narrower dtype.
    return texts if longest >= width else texts.astype("<U%d" % max(1, longest))


def caller(name, options=None, zone=None):
    """A call(values, n, buf, size, offsets) for the C column `name`."""
    f = _library.writers[name]
    if zone is not None:
        return lambda v, n, b, s, o: f(v, n, zone, options, b, s, o)
    if options is None and name in ("ipv4_column", "mac_column"):
        return lambda v, n, b, s, o: f(v, n, b, s, o)
    return lambda v, n, b, s, o: f(v, n, options, b, s, o)
