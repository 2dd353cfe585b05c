"""The writers: one value, a sequence, a numpy array or a pandas Series in;
the library's texts out."""

import ctypes
import functools
import ipaddress

from . import _columns, _library, _values
from ._errors import Error
from ._dispatch import Family, apply, np

_W = _library.writers
# The longest texts are a few hundred bytes (a double near 1.8e308 with 32
# decimals); the first try holds every usual text.
_FIRST = 128


def _text(write, *args):
    buf = ctypes.create_string_buffer(_FIRST)
    n = write(buf, _FIRST, *args)
    if n < 0:
        raise Error(n)
    if n >= _FIRST:
        buf = ctypes.create_string_buffer(n + 1)
        write(buf, n + 1, *args)
    return buf.raw[:n].decode("utf-8")


def _numeric_array(a, column, options, what, suffixes=("", "_i64", "_f64")):
    """The C column of a numeric array: uint64, int64 or float64."""
    kind = a.dtype.kind
    if kind == "b":
        raise TypeError("%s: expected numbers, got an array of bool" % what)
    if kind == "O":
        return None
    for k, suffix, dtype in zip("uif", suffixes, ("uint64", "int64", "float64")):
        if kind == k:
            name = column + suffix
            if name not in _W:
                return None
            values = np.ascontiguousarray(a, dtype=dtype)
            return _columns.format_column(_columns.caller(name, options), values)
    raise TypeError("%s: expected numbers, got an array of %s" % (what, a.dtype))


# ---- Sizes and rates ----------------------------------------------------


def _size_writer(kind):
    def write(value, unit="auto", decimals=2, units="classic"):
        opt = _library.SizeOptions(
            unit=_values.size_unit(unit),
            decimals=_values.decimals(decimals),
            units=_values.choice(units, _values.UNITS, "units"),
        )

        def scalar(v):
            width, n = _values.number(v, kind)
            return _text(_W[kind + ("" if width == "u64" else "_" + width)], n, opt)

        def array(a):
            return _numeric_array(a, kind + "_column", opt, kind)

        return apply(Family(kind, scalar, array), value)

    write.__name__ = write.__qualname__ = kind
    return write


bytes = _size_writer("bytes")
bits = _size_writer("bits")
byte_rate = _size_writer("byte_rate")
bit_rate = _size_writer("bit_rate")
bytes.__doc__ = """A byte count as text: bytes(1234567890) is '1.15 GB'.

unit: 'auto' (from the value), 'B', or a prefix ('KB', 'MB', ..., 'EB';
'KiB' and 'kB' read the same); decimals: 0 to 32; units: 'classic'
(KB = 1024 B), 'iec' (KiB) or 'si' (kB = 1000 B). An int is exact (a negative
one keeps its sign), a float is divided as a double. A sequence, a numpy
array or a pandas Series gives the texts of every value (see docs/python.md).
"""
bits.__doc__ = "A bit count as text: bits(2500) is '2.50 Kb'. Options as for bytes()."
byte_rate.__doc__ = "A byte rate as text: byte_rate(1536) is '1.50 KBps'. Options as for bytes()."
bit_rate.__doc__ = "A bit rate as text: bit_rate(2.5e9) is '2.50 Gbps'. Options as for bytes()."


# ---- Numbers ------------------------------------------------------------


def _decimals_or_default(value):
    return -1 if value is None else _values.decimals(value)


def number(value, decimals=None, grouped=False):
    """An integer or a double as text: number(1234567.891) is '1234567.89',
    number(-1234567, grouped=True) '-1,234,567'. decimals: None (2 for a
    float, none for an int) or 0 to 32."""
    opt = _library.NumberOptions(decimals=_decimals_or_default(decimals), grouped=int(bool(grouped)))

    def scalar(v):
        width, n = _values.number(v, "number")
        return _text(_W["number_" + width], n, opt)

    def array(a):
        return _numeric_array(a, "number_column", opt, "number", ("_u64", "_i64", "_f64"))

    return apply(Family("number", scalar, array), value)


def grouped(value, decimals=None):
    """number() with "," between groups of three digits: '1,234,567.89'."""
    return number(value, decimals, grouped=True)


def percent(value, decimals=None, grouped=True):
    """A ratio as a percentage: percent(0.5) is '50.00%', percent(12) '1,200%'."""
    opt = _library.PercentOptions(
        decimals=_decimals_or_default(decimals), grouped=int(bool(grouped))
    )

    def scalar(v):
        width, n = _values.number(v, "percent")
        return _text(_W["percent_" + width], n, opt)

    def array(a):
        # Only doubles have a C column: an integer ratio's text differs
        # ("1,200%", not "1,200.00%"), so integers go one by one.
        if a.dtype.kind in "iu":
            return None
        return _numeric_array(a, "percent_column", opt, "percent", ("_u64", "_i64", "_f64"))

    return apply(Family("percent", scalar, array), value)


def binary(value, bits=64):
    """The bits of an unsigned integer of 8, 16, 32 or 64 bits, a space at
    every fourth position as the library places it:
    binary(0xA5, bits=8) is '1010 010 1'."""
    if bits not in (8, 16, 32, 64):
        raise ValueError("bits must be 8, 16, 32 or 64, not %r" % (bits,))

    def scalar(v):
        width, n = _values.number(v, "binary")
        if width != "u64" or n >= 1 << bits:
            raise ValueError("binary: %r does not fit %d unsigned bits" % (v, bits))
        return _text(_W["binary_u%d" % bits], n)

    return apply(Family("binary", scalar), value)


def hex(value, digits=1, upper=False, prefix=False):
    """An unsigned integer in hexadecimal: hex(31) is '1f', hex(31, digits=4,
    upper=True) '001F', hex(31, prefix=True) '0x1f'."""
    if isinstance(digits, bool) or not isinstance(digits, int):
        raise TypeError("digits must be an int, not %s" % type(digits).__name__)
    if not 0 <= digits <= 16:
        raise ValueError("digits must be from 0 to 16, not %d" % digits)
    opt = _library.HexOptions(digits=digits, upper=int(bool(upper)), prefix=int(bool(prefix)))

    def scalar(v):
        width, n = _values.number(v, "hex")
        if width != "u64":
            raise ValueError("hex: expected an unsigned integer, got %r" % (v,))
        return _text(_W["hex"], n, opt)

    return apply(Family("hex", scalar), value)


# ---- Addresses ----------------------------------------------------------

_IPV6_STYLES = {"rfc5952": 0, "compressed": 1, "full": 2, "mixed": 3}


def _address_bytes(v, length, reader, what):
    if isinstance(v, str):
        return reader(v)
    return _values.packed(v, length, what)


def _pack_addresses(length):
    def pack(seq):
        # Packed bytes of one length join in C; anything else goes one by one.
        if not all(isinstance(v, type(b"")) for v in seq) or set(map(len, seq)) != {length}:
            return None
        return np.frombuffer(b"".join(seq), np.uint8).reshape(len(seq), length)

    return pack


def _packed_array(a, length, what):
    """A (n, length) uint8 array of an address column, or None."""
    if a.ndim == 2 and a.dtype == np.uint8 and a.shape[1] == length:
        return np.ascontiguousarray(a)
    if a.ndim == 1 and a.dtype.kind in "SV" and a.dtype.itemsize == length:
        return np.ascontiguousarray(a).view(np.uint8).reshape(len(a), length)
    if a.ndim == 1 and a.dtype.kind in "OU":
        return None
    raise TypeError(
        "%s: expected a column of %d-byte values (an (n, %d) uint8 array or dtype 'S%d'), "
        "got an array of %s with shape %s" % (what, length, length, length, a.dtype, a.shape)
    )


def _ipv4_bytes(v):
    return _address_bytes(v, 4, lambda t: parse_ipv4(t).packed, "ipv4")


def ipv4(value):
    """An IPv4 address as text: ipv4('192.0.2.1'), ipv4(b'\\xc0\\x00\\x02\\x01'),
    ipv4(ipaddress.IPv4Address(...)) and ipv4(0xC0000201) are '192.0.2.1'."""

    def scalar(v):
        return _text(_W["ipv4"], _library.InAddr((ctypes.c_uint8 * 4)(*_ipv4_bytes(v))))

    def array(a):
        if a.ndim == 1 and a.dtype.kind in "ui":
            if a.size and (a.min() < 0 or a.max() > 0xFFFFFFFF):
                raise ValueError("ipv4: an integer address outside 0 to 2**32 - 1")
            a = a.astype(">u4").view(np.uint8).reshape(len(a), 4)
        packed = _packed_array(a, 4, "ipv4")
        return None if packed is None else _columns.format_column(_columns.caller("ipv4_column"), packed)

    return apply(Family("ipv4", scalar, array, _pack_addresses(4)), value)


def _ipv6_parts(v):
    """(16 bytes, zone text) of one IPv6 value."""
    if isinstance(v, str):
        return _parse_ipv6_zone(v)
    if isinstance(v, ipaddress.IPv6Address):
        return v.packed, v.scope_id or ""
    return _values.packed(v, 16, "ipv6"), ""


def ipv6(value, style="rfc5952"):
    """An IPv6 address as text: ipv6('2001:db8:0::1') is '2001:db8::1'; from
    an ipaddress.IPv6Address, 16 bytes, an int or a text. style: 'rfc5952',
    'compressed', 'full' or 'mixed'. A zone ('fe80::1%eth0') is kept."""
    opt = _library.Ipv6Options(style=_values.choice(style, _IPV6_STYLES, "style"))

    def scalar(v):
        data, zone = _ipv6_parts(v)
        text = _text(_W["ipv6"], _library.In6Addr((ctypes.c_uint8 * 16)(*data)), opt)
        return text + "%" + zone if zone else text

    def array(a):
        packed = _packed_array(a, 16, "ipv6")
        if packed is None:
            return None
        return _columns.format_column(_columns.caller("ipv6_column", opt), packed)

    return apply(Family("ipv6", scalar, array, _pack_addresses(16)), value)


def _mac_bytes(v):
    if isinstance(v, str):
        return parse_mac(v)
    if isinstance(v, int) and not isinstance(v, bool):
        return _values.packed(v, 6, "mac")
    if isinstance(v, (ipaddress.IPv4Address, ipaddress.IPv6Address)):
        raise TypeError("mac: expected 6 bytes, an int or a text, got %s" % type(v).__name__)
    return _values.packed(v, 6, "mac")


def mac(value):
    """A MAC address as text: mac(b'\\x0a\\x1b\\x2c\\x3d\\x4e\\x5f') is
    '0A:1B:2C:3D:4E:5F'; also from a 48-bit int or a text."""

    def scalar(v):
        return _text(_W["mac"], ctypes.c_char_p(_mac_bytes(v)))

    def array(a):
        if a.ndim == 1 and a.dtype.kind in "ui":
            if a.size and (a.min() < 0 or a.max() >= 1 << 48):
                raise ValueError("mac: an integer address outside 0 to 2**48 - 1")
            a = a.astype(">u8").view(np.uint8).reshape(len(a), 8)[:, 2:]
        packed = _packed_array(a, 6, "mac")
        return None if packed is None else _columns.format_column(_columns.caller("mac_column"), packed)

    return apply(Family("mac", scalar, array, _pack_addresses(6)), value)


def _sockaddr(v):
    """A socket address (storage, length) from (host, port) or
    (host, port, flowinfo, scope_id), as the socket module gives them."""
    if not isinstance(v, tuple) or len(v) not in (2, 4):
        raise TypeError(
            "endpoint: expected (host, port) or (host, port, flowinfo, scope_id), got %s"
            % type(v).__name__
        )
    host, port = v[0], v[1]
    if isinstance(port, bool) or not isinstance(port, int):
        raise TypeError("endpoint: the port must be an int, not %s" % type(port).__name__)
    if not 0 <= port <= 0xFFFF:
        raise ValueError("endpoint: port %d is outside 0 to 65535" % port)
    storage = _library.SockaddrStorage()
    if isinstance(host, str):
        # A text is read as the library reads endpoints: zones included.
        text = ("[%s]:%d" if ":" in host else "%s:%d") % (host, port)
        return _parse_sockaddr(text, storage, v)
    if isinstance(host, ipaddress.IPv4Address) or (
        isinstance(host, (type(b""), bytearray)) and len(host) == 4
    ):
        data = _values.packed(host, 4, "endpoint")
        storage.v4.sin_family = 2  # AF_INET
        storage.v4.sin_port[:] = port.to_bytes(2, "big")
        storage.v4.sin_addr.s_addr[:] = data
        return storage, ctypes.sizeof(_library.SockaddrIn)
    if isinstance(host, ipaddress.IPv6Address) and host.scope_id:
        return _parse_sockaddr("[%s]:%d" % (host, port), storage, v)
    data = _values.packed(host, 16, "endpoint")
    storage.v6.sin6_family = 10  # AF_INET6
    storage.v6.sin6_port[:] = port.to_bytes(2, "big")
    storage.v6.sin6_addr.s6_addr[:] = data
    if len(v) == 4:
        storage.v6.sin6_flowinfo, storage.v6.sin6_scope_id = v[2], v[3]
    return storage, ctypes.sizeof(_library.SockaddrIn6)


def _parse_sockaddr(text, storage, v):
    length = _read_endpoint(text, storage)
    if len(v) == 4 and storage.v6.sin6_family == 10:
        storage.v6.sin6_flowinfo = v[2]
        if v[3]:
            storage.v6.sin6_scope_id = v[3]
    return storage, length


def endpoint(value, style="rfc5952", services=None, transport="tcp"):
    """An address and port as text: endpoint(('2001:db8::1', 443)) is
    '[2001:db8::1]:443', endpoint(('192.0.2.1', 80)) '192.0.2.1:80'. The host
    is a text, an ipaddress object or packed bytes; a 4-tuple's scope id
    shows as its interface's name, as getnameinfo writes it. services: None
    (the port's number), True (the system's /etc/services) or a
    qxfmt.Services: the port as its service name for `transport` ('tcp' or
    'udp'), endpoint(('192.0.2.1', 443), services=True) '192.0.2.1:https'."""
    from ._tables import _TRANSPORTS, _services_handle

    opt = _library.Ipv6Options(style=_values.choice(style, _IPV6_STYLES, "style"))
    table = _services_handle(services)
    protocol = _values.choice(transport, _TRANSPORTS, "transport")

    def scalar(v):
        storage, length = _sockaddr(v)
        if table is None:
            return _text(_W["endpoint"], ctypes.byref(storage), length, opt)
        return _text(_W["endpoint_service"], ctypes.byref(storage), length, table, protocol, opt)

    return apply(
        Family("endpoint", scalar, pack=lambda seq: None, is_one=lambda v: isinstance(v, tuple)),
        value,
    )


# ---- Durations and timestamps -------------------------------------------

_DATE_STYLES = {"rfc3339": 0, "ymd": 1, "ydm": 2, "mdy": 3, "month_name": 4, "dmy": 5}
_PARTS = {"date_time": 0, "date": 1, "time": 2}
_MARKS = {None: 0, "z": 1, "numeric": 2}
# A numpy unit's resolution: the digits its values carry.
_UNIT_RESOLUTION = {"s": 0, "ms": 1, "us": 2, "ns": 3}


def _resolution(value):
    return None if value is None else _values.choice(value, _values.RESOLUTIONS, "resolution")


def _nanoseconds(a, kind, what):
    """int64 nanoseconds of a datetime64 or timedelta64 array, and the
    resolution its unit carries."""
    if a.dtype.kind != kind:
        raise TypeError(
            "%s: expected an array of %s, got %s"
            % (what, "datetime64" if kind == "M" else "timedelta64", a.dtype)
        )
    unit = np.datetime_data(a.dtype)[0]
    target = a.dtype.str[:-len(unit) - 2] + "[ns]"
    ns = a.astype(target)
    if unit != "ns" and not np.array_equal(ns.astype(a.dtype), a):
        raise ValueError("%s: outside the years 1677 to 2262 that 64-bit nanoseconds reach" % what)
    # Units coarser than a second show seconds; finer than nanoseconds, nanoseconds.
    resolution = _UNIT_RESOLUTION.get(unit, 3 if unit in ("ps", "fs", "as") else 0)
    return np.ascontiguousarray(ns.view(np.int64)), resolution


def _default_resolution(v):
    """The digits a scalar carries: microseconds for datetime and timedelta,
    nanoseconds for pandas' Timestamp and Timedelta."""
    return 3 if type(v).__name__ in ("Timestamp", "Timedelta") else 2


def clock(value, resolution=None, short=False):
    """A duration as 'HH:MM:SS.ffffff': clock(timedelta(seconds=3723.004)) is
    '01:02:03.004000'. resolution: 's', 'ms', 'us' or 'ns' (by default the
    digits the value carries); short: no leading zero fields ('1.500000')."""
    chosen = _resolution(resolution)

    def options(res):
        return _library.ClockOptions(resolution=res if chosen is None else chosen, short_form=int(bool(short)))

    def scalar(v):
        if type(v).__name__ == "timedelta64":
            return array(np.array([v]))[0]
        return _text(_W["clock"], _values.timedelta_ns(v, "clock"), options(_default_resolution(v)))

    def array(a):
        if a.dtype.kind == "O":
            return None
        ns, res = _nanoseconds(a, "m", "clock")
        return _columns.format_column(_columns.caller("clock_column", options(res)), ns)

    return apply(Family("clock", scalar, array), value)


def _time_writer(name, zone_handle=None):
    def write(value, style, part, zero_offset, resolution):
        chosen = _resolution(resolution)
        fixed = dict(
            style=_values.choice(style, _DATE_STYLES, "style"),
            part=_values.choice(part, _PARTS, "part"),
            zero_offset=_values.choice(zero_offset, _MARKS, "zero_offset"),
        )

        def options(res):
            return _library.TimeOptions(resolution=res if chosen is None else chosen, **fixed)

        def scalar(v):
            if type(v).__name__ == "datetime64":
                return array(np.array([v]))[0]
            ns = _values.datetime_ns(v, name)
            res = options(_default_resolution(v))
            if zone_handle is None:
                return _text(_W[name], ns, res)
            return _text(_W[name], ns, zone_handle, res)

        def array(a):
            if a.dtype.kind == "O":
                return None
            ns, res = _nanoseconds(a, "M", name)
            call = _columns.caller(name + "_column", options(res), zone_handle)
            return _columns.format_column(call, ns)

        return apply(Family(name, scalar, array), value)

    return write


def utc_time(value, style="rfc3339", part="date_time", zero_offset=None, resolution=None):
    """An instant in UTC: utc_time(datetime(2020, 6, 1, 12, 4, 5, 42,
    tzinfo=timezone.utc)) is '2020-06-01T12:04:05.000042Z'. A naive datetime
    is taken as UTC. style: 'rfc3339', 'ymd', 'ydm', 'mdy', 'month_name' or
    'dmy'; part: 'date_time', 'date' or 'time'; zero_offset: None, 'z' or
    'numeric'; resolution: 's', 'ms', 'us' or 'ns' (by default the digits
    the value carries)."""
    return _time_writer("utc_time")(value, style, part, zero_offset, resolution)


class Zone:
    """A time zone of the system's database, located once and shared."""

    def __init__(self, name):
        if not isinstance(name, str):
            raise TypeError("zone: expected a zone name, got %s" % type(name).__name__)
        err = ctypes.c_int(0)
        handle = _library.zone_locate(name.encode("utf-8"), ctypes.byref(err))
        if not handle:
            raise Error(err.value, repr(name))
        self._handle = handle
        self.name = name

    @property
    def handle(self):
        return self._handle

    def __del__(self, free=_library.zone_free):
        handle, self._handle = getattr(self, "_handle", None), None
        if handle:
            free(handle)

    def __repr__(self):
        return "qxfmt.Zone(%r)" % self.name


@functools.lru_cache(maxsize=64)
def zone(name):
    """The Zone of that name ('Europe/Berlin'), located once per process."""
    return Zone(name)


def zoned(value, zone_name, style="rfc3339", part="date_time", zero_offset=None, resolution=None):
    """An instant in the local time of a zone, with its offset:
    zoned(datetime(2020, 6, 1, 12, 4, 5, tzinfo=timezone.utc), 'Europe/Berlin')
    is '2020-06-01T14:04:05.000000+02:00'. The zone is a name, a Zone or a
    zoneinfo.ZoneInfo; the options are utc_time()'s."""
    if isinstance(zone_name, Zone):
        z = zone_name
    else:
        key = getattr(zone_name, "key", zone_name)  # zoneinfo.ZoneInfo
        z = zone(key) if isinstance(key, str) else Zone(key)
    return _time_writer("zoned", z.handle)(value, style, part, zero_offset, resolution)


from ._readers import (  # noqa: E402  (the readers use Error above)
    _parse_ipv6_zone,
    _read_endpoint,
    parse_ipv4,
    parse_mac,
)


_DURATION_STYLES = {"go": 0, "words": 1, "long": 2, "iso8601": 3}
_ROUNDINGS = {"toward_zero": 0, "nearest": 1}


def duration(value, style="go", ascii=False, largest=None, rounding="toward_zero"):
    """A length of time in words: duration(timedelta(hours=1, minutes=2,
    seconds=3.5)) is '1h2m3.5s' (Go's form). style: 'go', 'words'
    ('3d 4h 5m 6s'), 'long' ('3 days 4 hours 5 minutes') or 'iso8601'
    ('PT1H30M'); ascii: 'us' for the micro sign of Go's form; largest: None
    (every unit) or 1 to 7, the largest non-zero units kept; rounding of the
    units dropped: 'toward_zero' or 'nearest'."""
    if largest is not None and (isinstance(largest, bool) or not isinstance(largest, int)):
        raise TypeError("largest must be None or an int, not %s" % type(largest).__name__)
    if largest is not None and not 1 <= largest <= 7:
        raise ValueError("largest must be None or from 1 to 7, not %d" % largest)
    opt = _library.DurationOptions(
        style=_values.choice(style, _DURATION_STYLES, "style"),
        ascii=int(bool(ascii)),
        largest=largest or 0,
        rounding=_values.choice(rounding, _ROUNDINGS, "rounding"),
    )

    def scalar(v):
        if type(v).__name__ == "timedelta64":
            return array(np.array([v]))[0]
        return _text(_W["duration"], _values.timedelta_ns(v, "duration"), opt)

    def array(a):
        if a.dtype.kind == "O":
            return None
        ns, _ = _nanoseconds(a, "m", "duration")
        return _columns.format_column(_columns.caller("duration_column", opt), ns)

    return apply(Family("duration", scalar, array), value)


def compact(value, decimals=None, long_form=False, per_second=False):
    """A count as dashboards show it: compact(1234) is '1.2K', compact(12345)
    '12K', compact(1.5e9) '1.5B'; long_form: '1.2 million'; per_second:
    '1.2M/s'. decimals: None (two significant digits) or 0 to 3, at most
    that many."""
    if decimals is not None:
        _values.decimals(decimals)
        if decimals > 3:
            raise ValueError("decimals must be None or from 0 to 3, not %d" % decimals)
    opt = _library.CompactOptions(
        decimals=-1 if decimals is None else decimals,
        long_form=int(bool(long_form)),
        per_second=int(bool(per_second)),
    )

    def scalar(v):
        width, n = _values.number(v, "compact")
        return _text(_W["compact_" + width], n, opt)

    def array(a):
        return _numeric_array(a, "compact_column", opt, "compact", ("_u64", "_i64", "_f64"))

    return apply(Family("compact", scalar, array), value)
