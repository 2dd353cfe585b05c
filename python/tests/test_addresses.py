"""Addresses: writers against the face, readers against Python's ipaddress
on random texts, and the round trip between them."""

import ipaddress
import random

import pytest

import qxfmt
from conftest import need

STYLES = ["rfc5952", "compressed", "full", "mixed"]


def _random_v6(rng):
    """Addresses with runs of zero groups, mapped and compatible forms."""
    groups = [rng.choice([0, 0, 0, rng.getrandbits(16), rng.getrandbits(4)]) for _ in range(8)]
    if rng.random() < 0.1:
        groups[:6] = [0, 0, 0, 0, 0, 0xFFFF]
    return b"".join(g.to_bytes(2, "big") for g in groups)


def test_ipv6_equals_the_face_in_every_style(face):
    rng = random.Random(6)
    cases = [(_random_v6(rng), rng.randrange(4)) for _ in range(800)]
    expected = face(["ipv6 %s %d" % (data.hex(), style) for data, style in cases])
    for (data, style), text in zip(cases, expected):
        assert qxfmt.ipv6(data, style=STYLES[style]) == text
        assert qxfmt.ipv6(ipaddress.IPv6Address(data), style=STYLES[style]) == text
        assert qxfmt.ipv6(int.from_bytes(data, "big"), style=STYLES[style]) == text


def test_mac_equals_the_face(face):
    rng = random.Random(3)
    cases = [rng.randbytes(6) for _ in range(200)]
    assert [qxfmt.mac(b) for b in cases] == face(["mac " + b.hex() for b in cases])


@pytest.mark.parametrize(
    "value, text",
    [
        (ipaddress.IPv6Address("2001:db8::1"), "2001:db8::1"),
        ("2001:0db8:0:0::1", "2001:db8::1"),
        ("fe80::1%eth0", "fe80::1%eth0"),
        (ipaddress.IPv6Address("fe80::1%eth0"), "fe80::1%eth0"),
        (b"\0" * 15 + b"\1", "::1"),
    ],
)
def test_ipv6_takes_addresses_bytes_and_texts(value, text):
    assert qxfmt.ipv6(value) == text


@pytest.mark.parametrize(
    "value, text",
    [
        (("2001:db8::1", 443), "[2001:db8::1]:443"),
        ((ipaddress.IPv6Address("2001:db8::1"), 443), "[2001:db8::1]:443"),
        (("192.0.2.1", 80), "192.0.2.1:80"),
        ((ipaddress.IPv4Address("192.0.2.1"), 80), "192.0.2.1:80"),
        ((b"\xc0\x00\x02\x01", 0), "192.0.2.1:0"),
        (("2001:db8::1", 65535, 0, 0), "[2001:db8::1]:65535"),
        (("fe80::1", 22, 0, 1), "[fe80::1%lo]:22"),  # index 1 is the loopback
        (("fe80::1%1", 22), "[fe80::1%lo]:22"),
    ],
)
def test_endpoint_takes_socket_tuples(value, text):
    assert qxfmt.endpoint(value) == text


def test_ipv4_forms():
    assert qxfmt.ipv4("192.0.2.1") == "192.0.2.1"
    assert qxfmt.ipv4(0xC0000201) == "192.0.2.1"
    assert qxfmt.ipv4(ipaddress.IPv4Address("10.0.0.255")) == "10.0.0.255"


def _random_text_v6(rng):
    """Valid texts of many shapes, and damaged ones."""
    address = ipaddress.IPv6Address(_random_v6(rng))
    text = rng.choice([address.compressed, address.exploded, address.exploded.upper()])
    damage = rng.randrange(8)
    if damage == 0:
        text = text.replace(":", "::", 1)
    elif damage == 1:
        cut = rng.randrange(len(text) + 1)
        text = text[:cut] + rng.choice("g:.1%x ") + text[cut:]
    elif damage == 2:
        text = text[: rng.randrange(len(text) + 1)]
    return text


def test_parse_ipv6_agrees_with_ipaddress_on_random_texts():
    rng = random.Random(11)
    for _ in range(5000):
        text = _random_text_v6(rng)
        try:
            expected = ipaddress.IPv6Address(text)
        except ValueError:
            expected = None
        if expected is None:
            with pytest.raises(ValueError):
                qxfmt.parse_ipv6(text)
        else:
            assert qxfmt.parse_ipv6(text) == expected, text


def test_parse_ipv4_agrees_with_ipaddress_on_random_texts():
    rng = random.Random(12)
    for _ in range(5000):
        fields = [str(rng.choice([rng.randrange(256), rng.randrange(300), 0])) for _ in range(4)]
        if rng.random() < 0.2:
            fields[rng.randrange(4)] = rng.choice(["", "01", "1a", "-1", "256", " 1"])
        if rng.random() < 0.1:
            fields = fields[: rng.randrange(1, 4)]
        text = ".".join(fields)
        try:
            expected = ipaddress.IPv4Address(text)
        except ValueError:
            with pytest.raises(ValueError):
                qxfmt.parse_ipv4(text)
        else:
            assert qxfmt.parse_ipv4(text) == expected, text


def test_written_addresses_read_back():
    rng = random.Random(13)
    for _ in range(1000):
        data = _random_v6(rng)
        for style in STYLES:
            assert qxfmt.parse_ipv6(qxfmt.ipv6(data, style=style)).packed == data
        v4 = rng.randbytes(4)
        port = rng.randrange(65536)
        assert qxfmt.parse_endpoint(qxfmt.endpoint((v4, port))) == (str(ipaddress.IPv4Address(v4)), port)
        assert qxfmt.parse_endpoint(qxfmt.endpoint((data, port))) == (
            str(ipaddress.IPv6Address(data)), port, 0, 0)
        mac = rng.randbytes(6)
        assert qxfmt.parse_mac(qxfmt.mac(mac)) == mac


def test_parse_keeps_zones():
    assert qxfmt.parse_ipv6("fe80::1%eth0") == ipaddress.IPv6Address("fe80::1%eth0")
    assert qxfmt.parse_endpoint("[fe80::1%1]:22") == ("fe80::1", 22, 0, 1)


def test_address_columns_equal_the_values_one_by_one():
    np = need("numpy")
    rng = random.Random(14)
    v6 = [_random_v6(rng) for _ in range(3000)]
    packed = np.frombuffer(b"".join(v6), np.uint8).reshape(-1, 16)
    for style in STYLES:
        one_by_one = [qxfmt.ipv6(b, style=style) for b in v6]
        assert qxfmt.ipv6(packed, style=style).tolist() == one_by_one
        assert qxfmt.ipv6(v6, style=style) == one_by_one
        assert qxfmt.ipv6(packed.view("S16").ravel(), style=style).tolist() == one_by_one
    assert qxfmt.ipv6([ipaddress.IPv6Address(b) for b in v6[:50]]) == [qxfmt.ipv6(b) for b in v6[:50]]
    v4 = np.array([rng.getrandbits(32) for _ in range(2000)], np.uint32)
    assert qxfmt.ipv4(v4).tolist() == [str(ipaddress.IPv4Address(int(x))) for x in v4]
    macs = [rng.randbytes(6) for _ in range(2000)]
    expected = [qxfmt.mac(m) for m in macs]
    assert qxfmt.mac(macs) == expected
    assert qxfmt.mac(np.array([int.from_bytes(m, "big") for m in macs], np.uint64)).tolist() == expected
    pairs = [("2001:db8::%x" % i, i) for i in range(1, 100)]
    assert qxfmt.endpoint(pairs) == ["[2001:db8::%x]:%d" % (i, i) for i in range(1, 100)]
