"""Prefixes, service names and MAC vendors: writers whose texts come from
the library's tables (/etc/services, the IEEE registries) or name networks."""

import ctypes
import functools
import ipaddress
import operator

from . import _library, _values
from ._dispatch import Family, apply
from ._errors import Error
from ._writers import _IPV6_STYLES, _mac_bytes, _text

_W = _library.writers
_TRANSPORTS = {"tcp": 0, "udp": 1}
_AF_INET, _AF_INET6 = 2, 10


class _Table:
    """A table the library loaded once: immutable and shared by threads."""

    _load = _free = None
    _what = ""

    def __init__(self, path=None):
        if path is not None and not isinstance(path, str):
            raise TypeError("%s: expected a path, got %s" % (self._what, type(path).__name__))
        err = ctypes.c_int(0)
        handle = type(self)._load(None if path is None else path.encode("utf-8"), ctypes.byref(err))
        if not handle:
            raise Error(err.value, repr(path) if path else "the system's " + self._what)
        self._handle = handle
        self.path = path

    @property
    def handle(self):
        return self._handle

    def __del__(self):
        handle, self._handle = getattr(self, "_handle", None), None
        if handle:
            type(self)._free(handle)

    def __repr__(self):
        return "qxfmt.%s(%r)" % (type(self).__name__, self.path)


class Services(_Table):
    """A services database: /etc/services, or the file at `path`."""

    _load = staticmethod(_library.services_load)
    _free = staticmethod(_library.services_free)
    _what = "services database"


class MacVendors(_Table):
    """The IEEE registries of MAC blocks: /usr/share/ieee-data, or the
    directory `path`."""

    _load = staticmethod(_library.mac_vendors_load)
    _free = staticmethod(_library.mac_vendors_free)
    _what = "MAC vendor registries"


@functools.lru_cache(maxsize=1)
def services():
    """The system's services database, loaded once per process."""
    return Services()


@functools.lru_cache(maxsize=1)
def mac_vendors():
    """The system's MAC vendor registries, loaded once per process."""
    return MacVendors()


def _services_handle(table):
    if table is None or table is False:
        return None
    if table is True:
        return services().handle
    if isinstance(table, Services):
        return table.handle
    raise TypeError("services must be a qxfmt.Services, True or None, not %s" % type(table).__name__)


def _port_number(v):
    if isinstance(v, bool) or type(v).__name__ == "bool_":
        raise TypeError("port: expected an int, got bool")
    try:
        n = operator.index(v)
    except TypeError:
        raise TypeError("port: expected an int, got %s" % type(v).__name__) from None
    if not 0 <= n <= 0xFFFF:
        raise ValueError("port: %d is outside 0 to 65535" % n)
    return n


def port(value, services=True, transport="tcp"):
    """A port as its service name: port(443) is 'https', port(53,
    transport='udp') 'domain'; its number ('8081') when the database names
    none. services: True (the system's /etc/services, loaded once), a
    qxfmt.Services, or None (the number)."""
    handle = _services_handle(services)
    protocol = _values.choice(transport, _TRANSPORTS, "transport")

    def scalar(v):
        return _text(_W["port"], _port_number(v), handle, protocol)

    return apply(Family("port", scalar), value)


def _vendors_handle(table):
    if table is None:
        return mac_vendors().handle
    if isinstance(table, MacVendors):
        return table.handle
    raise TypeError("vendors must be a qxfmt.MacVendors or None, not %s" % type(table).__name__)


def mac_vendor(value, vendors=None):
    """The organization registered for a MAC address's block: 'Apple, Inc.';
    '[group address]', '[locally administered]' or '[unregistered]' when it
    has none. vendors: None (the system's registries, loaded once) or a
    qxfmt.MacVendors. The address as mac() takes it."""
    handle = _vendors_handle(vendors)

    def scalar(v):
        return _text(_W["mac_vendor"], ctypes.c_char_p(_mac_bytes(v)), handle)

    return apply(Family("mac_vendor", scalar), value)


def mac_with_vendor(value, vendors=None):
    """The vendor and the address: 'Apple, Inc. 00:1B:63:84:45:E6' (the
    address alone when its block has no vendor)."""
    handle = _vendors_handle(vendors)

    def scalar(v):
        return _text(_W["mac_with_vendor"], ctypes.c_char_p(_mac_bytes(v)), handle)

    return apply(Family("mac_with_vendor", scalar), value)


# ---- Prefixes -----------------------------------------------------------

_NETWORKS = (ipaddress.IPv4Network, ipaddress.IPv6Network)
_INTERFACES = (ipaddress.IPv4Interface, ipaddress.IPv6Interface)


def _prefix_value(v):
    """The C struct of a prefix: an ipaddress network or interface, a text
    ("10.1.2.3/8", read keeping host bits) or an (address, bits) pair."""
    if isinstance(v, str):
        data = v.encode("ascii", "replace")
        out = _library.PrefixValue()
        code = _library.parse_prefix(data, len(data), 0, ctypes.byref(out))
        if code != 0:
            raise Error(code, repr(v))
        return out
    if isinstance(v, _NETWORKS):
        address, bits = v.network_address, v.prefixlen
    elif isinstance(v, _INTERFACES):
        address, bits = v.ip, v.network.prefixlen
    elif isinstance(v, tuple) and len(v) == 2:
        address, bits = v
        if isinstance(address, str):
            address = ipaddress.ip_address(address)
    else:
        raise TypeError(
            "prefix: expected an ipaddress network or interface, a text or (address, bits), "
            "got %s" % type(v).__name__
        )
    if isinstance(bits, bool) or not isinstance(bits, int):
        raise TypeError("prefix: the length must be an int, not %s" % type(bits).__name__)
    out = _library.PrefixValue()
    four = isinstance(address, ipaddress.IPv4Address) or (
        isinstance(address, (type(b""), bytearray)) and len(address) == 4
    )
    if four:
        out.family = _AF_INET
        out.address.v4.s_addr[:] = _values.packed(address, 4, "prefix")
        limit = 32
    else:
        out.family = _AF_INET6
        out.address.v6.s6_addr[:] = _values.packed(address, 16, "prefix")
        limit = 128
    if not 0 <= bits <= limit:
        raise ValueError("prefix: length %d is outside 0 to %d" % (bits, limit))
    out.bits = bits
    return out


def prefix(value, masked=False, netmask=False, style="rfc5952"):
    """An address prefix of either family: prefix('10.1.2.3/8') is
    '10.1.2.3/8', prefix(ipaddress.ip_network('2001:db8::/32')) is
    '2001:db8::/32'. masked: the host bits cleared; netmask: an IPv4 length
    as '/255.0.0.0'; style: of an IPv6 address, as for ipv6()."""
    opt = _library.PrefixOptions(
        masked=int(bool(masked)),
        netmask=int(bool(netmask)),
        style=_values.choice(style, _IPV6_STYLES, "style"),
    )

    def scalar(v):
        return _text(_W["prefix"], ctypes.byref(_prefix_value(v)), opt)

    return apply(
        Family("prefix", scalar, pack=lambda seq: None, is_one=lambda v: isinstance(v, tuple)),
        value,
    )


def parse_prefix(text, strict=False):
    """'10.1.2.3/8' or '2001:db8::/32' as ipaddress.IPv4Interface or
    IPv6Interface (host bits kept, as written); with strict=True as
    IPv4Network or IPv6Network, a text with host bits set refused."""
    from ._readers import _encoded

    data = _encoded(text, "parse_prefix")
    out = _library.PrefixValue()
    code = _library.parse_prefix(data, len(data), 1 if strict else 0, ctypes.byref(out))
    if code != 0:
        raise Error(code, repr(text))
    if out.family == _AF_INET:
        address = ipaddress.IPv4Address(bytes(out.address.v4.s_addr))
    else:
        address = ipaddress.IPv6Address(bytes(out.address.v6.s6_addr))
    make = ipaddress.ip_network if strict else ipaddress.ip_interface
    return make("%s/%d" % (address, out.bits))
