"""qxfmt: the display texts of networking values, from libqxfmt's C interface.

    >>> import qxfmt
    >>> qxfmt.bytes(1234567890)
    '1.15 GB'
    >>> qxfmt.endpoint(('2001:db8::1', 443))
    '[2001:db8::1]:443'

Every writer takes one value, a sequence (a list of str back), a numpy array
(a numpy array of str back) or a pandas Series (a Series of str with the
same index and name); a missing value (None, NaN, pd.NA, NaT) gives None.
See docs/python.md.
"""

from ._errors import Error
from ._readers import (
    parse_endpoint,
    parse_ipv4,
    parse_ipv6,
    parse_mac,
    parse_rfc3339,
    parse_rfc3339_ns,
    parse_size,
)
from ._writers import (
    Zone,
    binary,
    bit_rate,
    bits,
    byte_rate,
    bytes,
    clock,
    compact,
    duration,
    endpoint,
    grouped,
    hex,
    ipv4,
    ipv6,
    mac,
    number,
    percent,
    utc_time,
    zone,
    zoned,
)
from ._tables import (
    MacVendors,
    Services,
    mac_vendor,
    mac_vendors,
    mac_with_vendor,
    parse_prefix,
    port,
    prefix,
    services,
)
from ._time_forms import TimePattern, age, parse_duration, parse_duration_ns, patterned
from ._columns import set_threads, threads
from ._library import path as library_path

__all__ = [
    "Error", "MacVendors", "Services", "TimePattern", "Zone", "age", "binary", "bit_rate", "bits",
    "byte_rate", "bytes", "clock", "compact", "duration", "endpoint", "grouped", "hex", "ipv4", "ipv6", "library_path", "mac",
    "mac_vendor", "mac_vendors", "mac_with_vendor", "number", "parse_endpoint", "parse_ipv4",
    "parse_ipv6", "parse_mac", "parse_duration", "parse_duration_ns", "parse_prefix", "parse_rfc3339", "parse_rfc3339_ns", "parse_size",
    "patterned", "percent", "port", "prefix", "services", "set_threads", "threads", "utc_time", "zone", "zoned",
]
