"""Loads libqxfmt and declares the C interface (qxfmt/qxfmt_c.h) for ctypes.

The library is looked for, in order: the file QXFMT_LIBRARY names; the
installed copy the package was installed beside (_location.py, written by
`cmake --install`); the system loader's libqxfmt.so.1.
"""

import ctypes
import os

from ctypes import POINTER, c_char_p, c_double, c_int, c_int32, c_int64
from ctypes import c_size_t, c_uint8, c_uint16, c_uint32, c_uint64, c_void_p

SONAME = "libqxfmt.so.1"


def _candidates():
    named = os.environ.get("QXFMT_LIBRARY")
    if named:
        # An explicit choice is the only one: a wrong path must not fall
        # back silently to another copy.
        return [named]
    found = []
    try:
        from . import _location

        here = os.path.dirname(os.path.abspath(__file__))
        found.append(os.path.normpath(os.path.join(here, _location.LIBRARY)))
    except ImportError:
        pass
    found.append(SONAME)
    return found


def _load():
    errors = []
    for path in _candidates():
        try:
            return ctypes.CDLL(path), path
        except OSError as e:
            errors.append(str(e))
    raise ImportError(
        "qxfmt: cannot load the qxfmt library (set QXFMT_LIBRARY to the path of "
        + SONAME
        + "): "
        + "; ".join(errors)
    )


lib, path = _load()


class _Options(ctypes.Structure):
    """An options struct: `size` first, then int32 fields with defaults."""

    _defaults_ = {}

    def __init__(self, **fields):
        super().__init__()
        self.size = ctypes.sizeof(self)
        for name, value in {**self._defaults_, **fields}.items():
            setattr(self, name, value)


class SizeOptions(_Options):
    _fields_ = [("size", c_uint32), ("unit", c_int32), ("decimals", c_int32), ("units", c_int32)]
    _defaults_ = {"unit": 0, "decimals": 2, "units": 0}


class NumberOptions(_Options):
    _fields_ = [("size", c_uint32), ("decimals", c_int32), ("grouped", c_int32)]
    _defaults_ = {"decimals": -1, "grouped": 0}


class PercentOptions(_Options):
    _fields_ = [("size", c_uint32), ("decimals", c_int32), ("grouped", c_int32)]
    _defaults_ = {"decimals": -1, "grouped": 1}


class HexOptions(_Options):
    _fields_ = [("size", c_uint32), ("digits", c_int32), ("upper", c_int32), ("prefix", c_int32)]
    _defaults_ = {"digits": 1, "upper": 0, "prefix": 0}


class Ipv6Options(_Options):
    _fields_ = [("size", c_uint32), ("style", c_int32), ("numeric_zone", c_int32)]
    _defaults_ = {"style": 0, "numeric_zone": 0}


class ClockOptions(_Options):
    _fields_ = [("size", c_uint32), ("resolution", c_int32), ("short_form", c_int32)]
    _defaults_ = {"resolution": 3, "short_form": 0}


class TimeOptions(_Options):
    _fields_ = [
        ("size", c_uint32),
        ("style", c_int32),
        ("part", c_int32),
        ("zero_offset", c_int32),
        ("resolution", c_int32),
    ]
    _defaults_ = {"style": 0, "part": 0, "zero_offset": 0, "resolution": 3}


class DurationOptions(_Options):
    _fields_ = [
        ("size", c_uint32),
        ("style", c_int32),
        ("ascii", c_int32),
        ("largest", c_int32),
        ("rounding", c_int32),
    ]
    _defaults_ = {"style": 0, "ascii": 0, "largest": 0, "rounding": 0}


class PrefixOptions(_Options):
    _fields_ = [("size", c_uint32), ("masked", c_int32), ("netmask", c_int32), ("style", c_int32)]
    _defaults_ = {"masked": 0, "netmask": 0, "style": 0}


class CompactOptions(_Options):
    _fields_ = [
        ("size", c_uint32),
        ("decimals", c_int32),
        ("long_form", c_int32),
        ("per_second", c_int32),
    ]
    _defaults_ = {"decimals": -1, "long_form": 0, "per_second": 0}


class AgeOptions(_Options):
    _fields_ = [("size", c_uint32), ("short_form", c_int32)]
    _defaults_ = {"short_form": 0}


class InAddr(ctypes.Structure):
    _fields_ = [("s_addr", c_uint8 * 4)]  # network order, as the bytes stand


class In6Addr(ctypes.Structure):
    _fields_ = [("s6_addr", c_uint8 * 16)]


class SockaddrIn(ctypes.Structure):
    _fields_ = [
        ("sin_family", ctypes.c_ushort),
        ("sin_port", c_uint8 * 2),
        ("sin_addr", InAddr),
        ("sin_zero", c_uint8 * 8),
    ]


class SockaddrIn6(ctypes.Structure):
    _fields_ = [
        ("sin6_family", ctypes.c_ushort),
        ("sin6_port", c_uint8 * 2),
        ("sin6_flowinfo", c_uint32),
        ("sin6_addr", In6Addr),
        ("sin6_scope_id", c_uint32),
    ]


class _PrefixAddress(ctypes.Union):
    _fields_ = [("v4", InAddr), ("v6", In6Addr)]


class PrefixValue(ctypes.Structure):
    _fields_ = [("family", c_int32), ("bits", c_int32), ("address", _PrefixAddress)]


class SockaddrStorage(ctypes.Union):
    _fields_ = [("v4", SockaddrIn), ("v6", SockaddrIn6), ("raw", c_uint8 * 128)]


def _declare(name, restype, *argtypes):
    f = getattr(lib, name)
    f.restype = restype
    f.argtypes = list(argtypes)
    return f


error_message = _declare("qxfmt_error_message", c_char_p, c_int)

_writers = {}
for _kind in ("bytes", "bits", "byte_rate", "bit_rate"):
    for _suffix, _ctype in (("", c_uint64), ("_i64", c_int64), ("_f64", c_double)):
        _writers[_kind + _suffix] = _declare(
            "qxfmt_" + _kind + _suffix, c_int, c_void_p, c_size_t, _ctype, POINTER(SizeOptions)
        )
        _writers[_kind + "_column" + _suffix] = _declare(
            "qxfmt_" + _kind + "_column" + _suffix,
            c_int64,
            c_void_p,
            c_size_t,
            POINTER(SizeOptions),
            c_void_p,
            c_size_t,
            c_void_p,
        )
for _kind in ("number", "grouped"):
    for _suffix, _ctype in (("_i64", c_int64), ("_u64", c_uint64), ("_f64", c_double)):
        _writers[_kind + _suffix] = _declare(
            "qxfmt_" + _kind + _suffix, c_int, c_void_p, c_size_t, _ctype, POINTER(NumberOptions)
        )
for _suffix in ("_i64", "_u64", "_f64"):
    _writers["number_column" + _suffix] = _declare(
        "qxfmt_number_column" + _suffix,
        c_int64,
        c_void_p,
        c_size_t,
        POINTER(NumberOptions),
        c_void_p,
        c_size_t,
        c_void_p,
    )
for _suffix, _ctype in (("_i64", c_int64), ("_u64", c_uint64), ("_f64", c_double)):
    _writers["percent" + _suffix] = _declare(
        "qxfmt_percent" + _suffix, c_int, c_void_p, c_size_t, _ctype, POINTER(PercentOptions)
    )
_writers["percent_column_f64"] = _declare(
    "qxfmt_percent_column_f64",
    c_int64,
    c_void_p,
    c_size_t,
    POINTER(PercentOptions),
    c_void_p,
    c_size_t,
    c_void_p,
)
for _bits, _ctype in ((8, c_uint8), (16, c_uint16), (32, c_uint32), (64, c_uint64)):
    _writers["binary_u%d" % _bits] = _declare(
        "qxfmt_binary_u%d" % _bits, c_int, c_void_p, c_size_t, _ctype
    )
_writers["hex"] = _declare("qxfmt_hex", c_int, c_void_p, c_size_t, c_uint64, POINTER(HexOptions))
_writers["ipv4"] = _declare("qxfmt_ipv4", c_int, c_void_p, c_size_t, POINTER(InAddr))
_writers["ipv6"] = _declare(
    "qxfmt_ipv6", c_int, c_void_p, c_size_t, POINTER(In6Addr), POINTER(Ipv6Options)
)
_writers["endpoint"] = _declare(
    "qxfmt_endpoint", c_int, c_void_p, c_size_t, c_void_p, c_uint32, POINTER(Ipv6Options)
)
_writers["mac"] = _declare("qxfmt_mac", c_int, c_void_p, c_size_t, c_void_p)
_writers["clock"] = _declare(
    "qxfmt_clock", c_int, c_void_p, c_size_t, c_int64, POINTER(ClockOptions)
)
_writers["utc_time"] = _declare(
    "qxfmt_utc_time", c_int, c_void_p, c_size_t, c_int64, POINTER(TimeOptions)
)
_writers["zoned"] = _declare(
    "qxfmt_zoned", c_int, c_void_p, c_size_t, c_int64, c_void_p, POINTER(TimeOptions)
)
for _name, _opt in (("ipv4", None), ("ipv6", Ipv6Options), ("mac", None)):
    _args = [c_void_p, c_size_t] + ([POINTER(_opt)] if _opt else []) + [c_void_p, c_size_t, c_void_p]
    _writers[_name + "_column"] = _declare("qxfmt_" + _name + "_column", c_int64, *_args)
_writers["clock_column"] = _declare(
    "qxfmt_clock_column",
    c_int64,
    c_void_p,
    c_size_t,
    POINTER(ClockOptions),
    c_void_p,
    c_size_t,
    c_void_p,
)
_writers["utc_time_column"] = _declare(
    "qxfmt_utc_time_column",
    c_int64,
    c_void_p,
    c_size_t,
    POINTER(TimeOptions),
    c_void_p,
    c_size_t,
    c_void_p,
)
_writers["zoned_column"] = _declare(
    "qxfmt_zoned_column",
    c_int64,
    c_void_p,
    c_size_t,
    c_void_p,
    POINTER(TimeOptions),
    c_void_p,
    c_size_t,
    c_void_p,
)
_writers["duration"] = _declare(
    "qxfmt_duration", c_int, c_void_p, c_size_t, c_int64, POINTER(DurationOptions)
)
_writers["duration_column"] = _declare(
    "qxfmt_duration_column",
    c_int64,
    c_void_p,
    c_size_t,
    POINTER(DurationOptions),
    c_void_p,
    c_size_t,
    c_void_p,
)
_writers["prefix"] = _declare(
    "qxfmt_prefix", c_int, c_void_p, c_size_t, POINTER(PrefixValue), POINTER(PrefixOptions)
)
_writers["port"] = _declare("qxfmt_port", c_int, c_void_p, c_size_t, c_uint16, c_void_p, c_int32)
_writers["endpoint_service"] = _declare(
    "qxfmt_endpoint_service",
    c_int,
    c_void_p,
    c_size_t,
    c_void_p,
    c_uint32,
    c_void_p,
    c_int32,
    POINTER(Ipv6Options),
)
_writers["mac_vendor"] = _declare("qxfmt_mac_vendor", c_int, c_void_p, c_size_t, c_void_p, c_void_p)
_writers["mac_with_vendor"] = _declare(
    "qxfmt_mac_with_vendor", c_int, c_void_p, c_size_t, c_void_p, c_void_p
)
for _suffix, _ctype in (("_i64", c_int64), ("_u64", c_uint64), ("_f64", c_double)):
    _writers["compact" + _suffix] = _declare(
        "qxfmt_compact" + _suffix, c_int, c_void_p, c_size_t, _ctype, POINTER(CompactOptions)
    )
for _suffix in ("_u64", "_f64"):
    _writers["compact_column" + _suffix] = _declare(
        "qxfmt_compact_column" + _suffix,
        c_int64,
        c_void_p,
        c_size_t,
        POINTER(CompactOptions),
        c_void_p,
        c_size_t,
        c_void_p,
    )
_writers["age"] = _declare(
    "qxfmt_age", c_int, c_void_p, c_size_t, c_int64, c_int64, c_void_p, POINTER(AgeOptions)
)
_writers["age_column"] = _declare(
    "qxfmt_age_column",
    c_int64,
    c_void_p,
    c_size_t,
    c_int64,
    c_void_p,
    POINTER(AgeOptions),
    c_void_p,
    c_size_t,
    c_void_p,
)
_writers["patterned_time"] = _declare(
    "qxfmt_patterned_time",
    c_int,
    c_void_p,
    c_size_t,
    c_int64,
    c_void_p,
    c_void_p,
    POINTER(TimeOptions),
)
_writers["patterned_time_column"] = _declare(
    "qxfmt_patterned_time_column",
    c_int64,
    c_void_p,
    c_size_t,
    c_void_p,
    c_void_p,
    POINTER(TimeOptions),
    c_void_p,
    c_size_t,
    c_void_p,
)
writers = _writers

time_pattern_new = _declare("qxfmt_time_pattern_new", c_void_p, c_char_p, c_size_t, POINTER(c_int))
time_pattern_free = _declare("qxfmt_time_pattern_free", None, c_void_p)
parse_duration = _declare(
    "qxfmt_parse_duration", c_int, c_char_p, c_size_t, c_int32, POINTER(c_int64)
)

column_utf32_cells = _declare(
    "qxfmt_column_utf32_cells", c_int64, c_void_p, c_void_p, c_size_t, c_void_p, c_size_t
)

zone_locate = _declare("qxfmt_zone_locate", c_void_p, c_char_p, POINTER(c_int))
zone_free = _declare("qxfmt_zone_free", None, c_void_p)
zone_name = _declare("qxfmt_zone_name", c_int, c_void_p, c_size_t, c_void_p)

services_load = _declare("qxfmt_services_load", c_void_p, c_char_p, POINTER(c_int))
services_free = _declare("qxfmt_services_free", None, c_void_p)
mac_vendors_load = _declare("qxfmt_mac_vendors_load", c_void_p, c_char_p, POINTER(c_int))
mac_vendors_free = _declare("qxfmt_mac_vendors_free", None, c_void_p)

parse_prefix = _declare(
    "qxfmt_parse_prefix", c_int, c_char_p, c_size_t, c_int32, POINTER(PrefixValue)
)
parse_ipv4 = _declare("qxfmt_parse_ipv4", c_int, c_char_p, c_size_t, POINTER(InAddr))
parse_ipv6_zone = _declare(
    "qxfmt_parse_ipv6_zone", c_int, c_char_p, c_size_t, POINTER(In6Addr), c_void_p, c_size_t
)
parse_endpoint = _declare(
    "qxfmt_parse_endpoint", c_int, c_char_p, c_size_t, c_void_p, POINTER(c_uint32)
)
parse_mac = _declare("qxfmt_parse_mac", c_int, c_char_p, c_size_t, c_void_p)
parse_size = _declare("qxfmt_parse_size", c_int, c_char_p, c_size_t, POINTER(c_uint64))
parse_size_units = _declare(
    "qxfmt_parse_size_units", c_int, c_char_p, c_size_t, c_int32, POINTER(c_uint64)
)
parse_rfc3339 = _declare("qxfmt_parse_rfc3339", c_int, c_char_p, c_size_t, POINTER(c_int64))

del _kind, _suffix, _ctype, _bits, _name, _opt, _args
