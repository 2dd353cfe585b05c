"""A wrong type or value is a TypeError or ValueError with a clear message,
never a crash."""

import datetime as dt

import pytest

import qxfmt
from conftest import need


@pytest.mark.parametrize(
    "call, error, message",
    [
        (lambda: qxfmt.bytes("12"), TypeError, "expected an int or a float, got str"),
        (lambda: qxfmt.bytes(True), TypeError, "got bool"),
        (lambda: qxfmt.bytes(2**64), ValueError, "outside the 64-bit range"),
        (lambda: qxfmt.bytes(-(2**63) - 1), ValueError, "outside the 64-bit range"),
        (lambda: qxfmt.bytes(1, decimals=33), ValueError, "decimals must be from 0 to 32"),
        (lambda: qxfmt.bytes(1, decimals=1.5), TypeError, "decimals must be an int"),
        (lambda: qxfmt.bytes(1, unit="XB"), ValueError, "unit must be"),
        (lambda: qxfmt.bytes(1, units="metric"), ValueError, "units must be one of"),
        (lambda: qxfmt.number(1, decimals=-1), ValueError, "decimals"),
        (lambda: qxfmt.hex(-1), ValueError, "unsigned"),
        (lambda: qxfmt.binary(256, bits=8), ValueError, "does not fit 8"),
        (lambda: qxfmt.binary(1, bits=12), ValueError, "bits must be 8, 16, 32 or 64"),
        (lambda: qxfmt.ipv6(b"\0" * 15), ValueError, "expected 16 bytes, got 15"),
        (lambda: qxfmt.ipv6("1::2::3"), ValueError, "not of the expected form"),
        (lambda: qxfmt.ipv6(1.5), TypeError, "expected bytes"),
        (lambda: qxfmt.ipv6(ipaddress_v4()), TypeError, "128 bits"),
        (lambda: qxfmt.ipv6("::1", style="short"), ValueError, "style must be one of"),
        (lambda: qxfmt.ipv4("256.0.0.1"), ValueError, "value out of range"),
        (lambda: qxfmt.mac(b"abc"), ValueError, "expected 6 bytes"),
        (lambda: qxfmt.endpoint(("::1", 70000)), ValueError, "port 70000"),
        (lambda: qxfmt.endpoint(("::1", "80")), TypeError, "port must be an int"),
        (lambda: qxfmt.endpoint("::1"), TypeError, "expected (host, port)"),
        (lambda: qxfmt.clock(5), TypeError, "expected a datetime.timedelta"),
        (lambda: qxfmt.clock(dt.timedelta(days=200000)), ValueError, "64-bit nanoseconds"),
        (lambda: qxfmt.utc_time("2020-06-01"), TypeError, "expected a datetime.datetime"),
        (lambda: qxfmt.utc_time(dt.datetime(2020, 1, 1), resolution="min"), ValueError, "resolution"),
        (lambda: qxfmt.zoned(dt.datetime(2020, 1, 1), "../etc/passwd"), ValueError, "invalid time zone name"),
        (lambda: qxfmt.zoned(dt.datetime(2020, 1, 1), "No/Such_Zone"), ValueError, "unknown or unreadable"),
        (lambda: qxfmt.zoned(dt.datetime(2020, 1, 1), 5), TypeError, "zone name"),
        (lambda: qxfmt.parse_ipv6("1::2::3"), ValueError, "not of the expected form: '1::2::3'"),
        (lambda: qxfmt.parse_ipv6(""), ValueError, "empty text"),
        (lambda: qxfmt.parse_ipv6("::1\u00e9"), ValueError, "not of the expected form"),
        (lambda: qxfmt.parse_ipv4(b"1.2.3.4"), TypeError, "expected a str, got bytes"),
        (lambda: qxfmt.parse_size("1.5 XB"), ValueError, "not of the expected form"),
        (lambda: qxfmt.parse_size("1 KB", units="x"), ValueError, "units must be one of"),
        (lambda: qxfmt.parse_mac("0A:1B"), ValueError, "not of the expected form"),
        (lambda: qxfmt.parse_endpoint("[::1]:65536"), ValueError, "value out of range"),
        (lambda: qxfmt.parse_rfc3339("2020-13-01T00:00:00Z"), ValueError, "out of range"),
    ],
)
def test_refusals(call, error, message):
    with pytest.raises(error) as raised:
        call()
    assert message in str(raised.value)


def ipaddress_v4():
    import ipaddress

    return ipaddress.IPv4Address("192.0.2.1")


def test_library_errors_carry_their_code():
    with pytest.raises(qxfmt.Error) as raised:
        qxfmt.parse_ipv4("256.0.0.1")
    assert raised.value.code == -3 and isinstance(raised.value, ValueError)


@pytest.mark.parametrize(
    "make, error, message",
    [
        (lambda np: np.array([True, False]), TypeError, "array of bool"),
        (lambda np: np.array(["1", "2"]), TypeError, "expected numbers"),
        (lambda np: np.array([1 + 2j]), TypeError, "expected numbers"),
        (lambda np: [1, "2"], TypeError, "expected numbers"),
    ],
)
def test_bad_columns(make, error, message):
    np = need("numpy")
    with pytest.raises(error, match=message):
        qxfmt.bytes(make(np))


@pytest.mark.parametrize(
    "call, error, message",
    [
        (lambda np: qxfmt.ipv6(np.zeros((3, 4), np.uint8)), TypeError, "16-byte values"),
        (lambda np: qxfmt.ipv6(np.zeros(16, np.uint8)), TypeError, "16-byte values"),
        (lambda np: qxfmt.ipv4(np.array([-1])), ValueError, "outside 0 to 2\\*\\*32"),
        (lambda np: qxfmt.mac(np.array([1 << 48], np.uint64)), ValueError, "outside 0 to 2\\*\\*48"),
        (lambda np: qxfmt.utc_time(np.array([1, 2])), TypeError, "expected an array of datetime64"),
        (lambda np: qxfmt.clock(np.array(["2020-01-01"], "datetime64[s]")), TypeError, "timedelta64"),
        (lambda np: qxfmt.ipv6([b"\0" * 16, b"\0" * 15]), ValueError, "expected 16 bytes, got 15"),
    ],
)
def test_bad_address_and_time_columns(call, error, message):
    np = need("numpy")
    with pytest.raises(error, match=message):
        call(np)
