"""Columns: many values formatted in one call into C, then laid out as a
numpy array of str without a Python loop per value.

The C column functions write the texts back to back and record where each
ends (offsets, as an Arrow string column); the texts are then spread into
fixed-width cells with one boolean-mask assignment, which numpy does in C.
"""


import numpy as np

from . import _library
from ._errors import Error

# Values per call into C: keeps each call's texts well below the 4 GiB the
# 32-bit offsets reach, and the scratch buffers small.
_CHUNK = 1 << 20
# A first guess of the bytes a text takes; the buffer grows when short.
_GUESS = 16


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
        # Text `done` did not fit: grow, keeping what was written.
        size *= 2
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
    parts = []
    for start in range(0, n, _CHUNK):
        count = min(_CHUNK, n - start)
        parts.append(_format_chunk(call, values, start, count, itemsize))
    width = max(1, max(int(np.diff(o).max()) for _, o in parts))
    cells = np.zeros((n, width), np.uint8)
    row = 0
    for buf, offsets in parts:
        count = offsets.size - 1
        lengths = np.diff(offsets)
        filled = np.arange(width, dtype=np.uint32) < lengths[:, None]
        cells[row : row + count][filled] = buf[: offsets[-1]]
        row += count
    # The texts are ASCII: widening each byte gives its UTF-32 code unit.
    return cells.astype(np.uint32).view("<U%d" % width).reshape(n)


def caller(name, options=None, zone=None):
    """A call(values, n, buf, size, offsets) for the C column `name`."""
    f = _library.writers[name]
    if zone is not None:
        return lambda v, n, b, s, o: f(v, n, zone, options, b, s, o)
    if options is None and name in ("ipv4_column", "mac_column"):
        return lambda v, n, b, s, o: f(v, n, b, s, o)
    return lambda v, n, b, s, o: f(v, n, options, b, s, o)
