"""The readers: texts back into values, ValueError (qxfmt.Error) with the
library's message when a text is refused."""

import ctypes
import datetime
import ipaddress

from . import _library, _values
from ._errors import Error

_EPOCH_UTC = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)


def _encoded(text, what):
    if not isinstance(text, str):
        raise TypeError("%s: expected a str, got %s" % (what, type(text).__name__))
    try:
        return text.encode("ascii")
    except UnicodeEncodeError:
        # No form the library reads has a character past ASCII.
        raise Error(-2, repr(text)) from None


def _check(code, text):
    if code != 0:
        raise Error(code, repr(text))


def parse_ipv4(text):
    """'192.0.2.1' as ipaddress.IPv4Address; ValueError for any other text."""
    data = _encoded(text, "parse_ipv4")
    out = _library.InAddr()
    _check(_library.parse_ipv4(data, len(data), ctypes.byref(out)), text)
    return ipaddress.IPv4Address(bytes(out.s_addr))


def _parse_ipv6_zone(text):
    data = _encoded(text, "parse_ipv6")
    out = _library.In6Addr()
    zone = ctypes.create_string_buffer(16)
    _check(_library.parse_ipv6_zone(data, len(data), ctypes.byref(out), zone, 16), text)
    return bytes(out.s6_addr), zone.value.decode("ascii")


def parse_ipv6(text):
    """'2001:db8::1' (or 'fe80::1%eth0', zone kept) as ipaddress.IPv6Address."""
    data, zone = _parse_ipv6_zone(text)
    address = ipaddress.IPv6Address(data)
    return ipaddress.IPv6Address("%s%%%s" % (address, zone)) if zone else address


def _read_endpoint(text, storage):
    data = _encoded(text, "parse_endpoint")
    length = ctypes.c_uint32(ctypes.sizeof(storage))
    _check(_library.parse_endpoint(data, len(data), ctypes.byref(storage), ctypes.byref(length)), text)
    return length.value


def parse_endpoint(text):
    """'192.0.2.1:80' as ('192.0.2.1', 80), '[fe80::1%2]:22' as
    ('fe80::1', 22, 0, 2): the tuples of the socket module."""
    storage = _library.SockaddrStorage()
    _read_endpoint(text, storage)
    if storage.v4.sin_family == 2:
        v4 = storage.v4
        return str(ipaddress.IPv4Address(bytes(v4.sin_addr.s_addr))), int.from_bytes(bytes(v4.sin_port), "big")
    v6 = storage.v6
    host = str(ipaddress.IPv6Address(bytes(v6.sin6_addr.s6_addr)))
    return host, int.from_bytes(bytes(v6.sin6_port), "big"), v6.sin6_flowinfo, v6.sin6_scope_id


def parse_mac(text):
    """'0A:1B:2C:3D:4E:5F' as 6 bytes."""
    data = _encoded(text, "parse_mac")
    out = (ctypes.c_uint8 * 6)()
    _check(_library.parse_mac(data, len(data), out), text)
    return bytes(out)


def parse_size(text, units=None):
    """A size text as a count: parse_size('1.5 GiB') is 1610612736. units:
    None (each prefix as the library reads it), or 'classic', 'iec' or 'si'
    for every prefix."""
    data = _encoded(text, "parse_size")
    out = ctypes.c_uint64()
    if units is None:
        code = _library.parse_size(data, len(data), ctypes.byref(out))
    else:
        system = _values.choice(units, _values.UNITS, "units")
        code = _library.parse_size_units(data, len(data), system, ctypes.byref(out))
    _check(code, text)
    return out.value


def parse_rfc3339_ns(text):
    """An RFC 3339 date-time as nanoseconds since 1970 UTC."""
    data = _encoded(text, "parse_rfc3339")
    out = ctypes.c_int64()
    _check(_library.parse_rfc3339(data, len(data), ctypes.byref(out)), text)
    return out.value


def parse_rfc3339(text):
    """An RFC 3339 date-time ('2020-06-01T14:04:05+02:00') as an aware
    datetime in UTC. A datetime holds microseconds: a text with a nonzero
    digit below them is refused (parse_rfc3339_ns reads it)."""
    ns = parse_rfc3339_ns(text)
    us, rest = divmod(ns, 1000)
    if rest:
        raise ValueError(
            "parse_rfc3339: %r has nanoseconds a datetime cannot hold; use parse_rfc3339_ns" % text
        )
    return _EPOCH_UTC + datetime.timedelta(microseconds=us)
