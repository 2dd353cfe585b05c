"""One value, a sequence, a numpy array or a pandas Series: each writer's
input is routed here, and the texts come back in the input's shape."""

import collections.abc

from . import _values

try:
    import numpy as np
except ImportError:  # scalars work without numpy; columns need it
    np = None


class Family:
    """How one writer formats: `scalar(v)` gives one text; `array(a)` gives
    the texts of a numpy array in one call into C (a numpy array of str), or
    None when that array's dtype has no such path (then each value goes
    through `scalar`); `pack(seq)` turns a sequence into such an array, or
    None; `is_one(v)` says whether `v` is one value rather than a column."""

    def __init__(self, name, scalar, array=None, pack=None, is_one=None):
        self.name = name
        self.scalar = scalar
        self.array = array or (lambda a: None)
        self.pack = pack or _pack_numbers
        self.is_one = is_one or (lambda v: False)


def _pack_numbers(seq):
    a = np.asarray(seq)
    return a if a.ndim == 1 else None


def _need_numpy(family):
    if np is None:
        raise ImportError("qxfmt.%s of a column needs numpy (python3-numpy)" % family.name)


def _one(family, value):
    return None if _values.is_missing(value) else family.scalar(value)


def _each(family, values):
    """The slow path: one value at a time (objects without a C column)."""
    out = np.empty(len(values), dtype=object)
    out[:] = [_one(family, v) for v in values]
    return out


def _missing_mask(a):
    kind = a.dtype.kind
    if kind == "f" or kind == "c":
        return np.isnan(a)
    if kind in "mM":
        return np.isnat(a)
    if kind == "O":
        return np.fromiter((_values.is_missing(v) for v in a), bool, len(a))
    return None


def _texts(family, a):
    """Texts of an array without missing values: a numpy array of str when
    it took the C column, else an object array."""
    if a.dtype.kind == "O" and len(a):
        again = family.pack(a.tolist())
        if again is not None and again.dtype.kind != "O":
            a = again
    out = family.array(a)
    return out if out is not None else _each(family, a)


def _array(family, a):
    """Texts of a numpy array: an array of str, or of objects with None where
    a value is missing."""
    mask = _missing_mask(a) if a.ndim == 1 else None
    if mask is None or not mask.any():
        return _texts(family, a)
    out = np.full(len(a), None, dtype=object)
    out[~mask] = _texts(family, a[~mask])
    return out


def _series(family, s):
    import pandas as pd

    mask = s.isna().to_numpy()
    present = s[~mask] if mask.any() else s
    if isinstance(present.dtype, pd.DatetimeTZDtype):
        values = present.dt.tz_convert("UTC").dt.tz_localize(None).to_numpy()
    elif hasattr(present.dtype, "numpy_dtype"):  # nullable Int64, UInt64, Float64
        values = present.to_numpy(dtype=present.dtype.numpy_dtype)
    else:
        values = present.to_numpy()
    out = np.full(len(s), None, dtype=object)
    out[~mask] = _texts(family, values)
    return pd.Series(out, index=s.index, name=s.name, dtype=object)


def _is_series(value):
    return type(value).__name__ == "Series" and hasattr(value, "isna") and hasattr(value, "index")


def apply(family, value):
    if family.is_one(value):
        return _one(family, value)
    if _is_series(value):
        return _series(family, value)
    if np is not None and isinstance(value, np.ndarray):
        if value.ndim == 0:
            return _one(family, value[()])
        return _array(family, value)
    if isinstance(value, (str, bytes, bytearray, memoryview)) or not isinstance(
        value, (collections.abc.Sequence, collections.abc.Iterator)
    ):
        return _one(family, value)
    _need_numpy(family)
    values = list(value)
    a = family.pack(values) if values else None
    if a is None:
        return _each(family, values).tolist()
    return _array(family, a).tolist()
