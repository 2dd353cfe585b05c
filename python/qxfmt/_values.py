"""Python values to what the C interface takes: integers of a width,
nanosecond counts, packed addresses, option enumerators."""

import datetime
import ipaddress
import math
import operator

_EPOCH = datetime.datetime(1970, 1, 1)
_INT64 = (-(1 << 63), (1 << 63) - 1)
_UINT64_MAX = (1 << 64) - 1


def is_missing(value):
    """None, NaN, pandas' NA and NaT: a value that is not there."""
    if value is None:
        return True
    if isinstance(value, float):
        return math.isnan(value)
    kind = type(value).__name__
    if kind in ("NAType", "NaTType"):
        return True
    if kind in ("datetime64", "timedelta64", "float64", "float32", "float16"):
        return value != value  # NaT and NaN are unequal to themselves
    return False


def type_name(value):
    return type(value).__name__


def number(value, what):
    """('u64' | 'i64' | 'f64', value) for an int, a float or a numpy scalar."""
    if isinstance(value, bool) or type_name(value) == "bool_":
        raise TypeError("%s: expected a number, got bool" % what)
    if isinstance(value, float) or type_name(value) in ("float64", "float32", "float16"):
        return "f64", float(value)
    try:
        n = operator.index(value)
    except TypeError:
        raise TypeError("%s: expected an int or a float, got %s" % (what, type_name(value))) from None
    if 0 <= n <= _UINT64_MAX:
        return "u64", n
    if _INT64[0] <= n < 0:
        return "i64", n
    raise ValueError("%s: %d is outside the 64-bit range" % (what, n))


def choice(value, table, what):
    """The enumerator `table` gives the text `value`."""
    try:
        return table[value.lower() if isinstance(value, str) else value]
    except (KeyError, TypeError):
        names = ", ".join(repr(k) for k in table if isinstance(k, str))
        raise ValueError("%s must be one of %s, not %r" % (what, names, value)) from None


def decimals(value, what="decimals", low=0):
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError("%s must be an int, not %s" % (what, type_name(value)))
    if not low <= value <= 32:
        raise ValueError("%s must be from %d to 32, not %d" % (what, low, value))
    return value


UNITS = {"classic": 0, "iec": 1, "si": 2}
# A unit by its prefix letter, whatever the suffix: "K", "KB", "KiB", "kbps".
_STEPS = "kmgtpe"


def size_unit(value):
    if not isinstance(value, str):
        raise TypeError("unit must be a str such as 'auto', 'B' or 'MB', not %s" % type_name(value))
    text = value.strip().lower()
    if text == "auto":
        return 0
    if text in ("plain", "b", "bps", "b/s"):
        return 1
    if text and text[0] in _STEPS and text[1:] in ("", "b", "ib", "bps", "ibps", "b/s", "ib/s"):
        return 2 + _STEPS.index(text[0])
    raise ValueError("unit must be 'auto', 'B' or a prefix such as 'KB' or 'GiB', not %r" % value)


RESOLUTIONS = {"s": 0, "ms": 1, "us": 2, "ns": 3}


def timedelta_ns(value, what="clock"):
    """Nanoseconds of a timedelta (or pandas Timedelta, or numpy timedelta64)."""
    if type_name(value) == "Timedelta":  # pandas: nanoseconds of its own
        return _in_int64(int(value.value), what)
    if isinstance(value, datetime.timedelta):
        us = (value.days * 86400 + value.seconds) * 1000000 + value.microseconds
        return _in_int64(us * 1000, what)
    raise TypeError("%s: expected a datetime.timedelta, got %s" % (what, type_name(value)))


def datetime_ns(value, what="time"):
    """Nanoseconds since 1970 UTC of a datetime; a naive one is taken as UTC."""
    if not isinstance(value, datetime.datetime):
        raise TypeError("%s: expected a datetime.datetime, got %s" % (what, type_name(value)))
    if type_name(value) == "Timestamp":  # pandas: UTC nanoseconds of its own
        return _in_int64(int(value.value), what)
    offset = value.utcoffset() or datetime.timedelta(0)
    delta = value.replace(tzinfo=None) - offset - _EPOCH
    us = (delta.days * 86400 + delta.seconds) * 1000000 + delta.microseconds
    return _in_int64(us * 1000, what)


def _in_int64(ns, what):
    if not _INT64[0] <= ns <= _INT64[1]:
        raise ValueError(
            "%s: outside the years 1677 to 2262 that 64-bit nanoseconds reach" % what
        )
    return ns


def packed(value, length, what):
    """`length` bytes of an address given as bytes, an int or an ipaddress
    object (texts are read by the caller)."""
    if isinstance(value, (bytes, bytearray, memoryview)):
        data = bytes(value)
        if len(data) != length:
            raise ValueError("%s: expected %d bytes, got %d" % (what, length, len(data)))
        return data
    if isinstance(value, (ipaddress.IPv4Address, ipaddress.IPv6Address)):
        if value.max_prefixlen != length * 8:
            raise TypeError("%s: expected an address of %d bits, got %s" % (what, length * 8, type_name(value)))
        return value.packed
    if isinstance(value, int) and not isinstance(value, bool):
        if not 0 <= value < 1 << (8 * length):
            raise ValueError("%s: %d does not fit %d bytes" % (what, value, length))
        return value.to_bytes(length, "big")
    raise TypeError("%s: expected bytes, an int, a str or an ipaddress object, got %s" % (what, type_name(value)))
