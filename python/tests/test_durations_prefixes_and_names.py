"""Durations in words, prefixes, service names and MAC vendors: the face's
texts for the same values, Python's ipaddress as the prefix reader's
oracle, and the columns' thread split."""

import datetime as dt
import ipaddress
import os
import random
import threading

import pytest

import qxfmt
from conftest import IN_CI, need

STYLES = ["go", "words", "long", "iso8601"]
IPV6_STYLES = ["rfc5952", "compressed", "full", "mixed"]


def _need_file(path, package):
    if not os.path.exists(path):
        if IN_CI:
            pytest.fail("%s (%s) is missing in CI" % (path, package))
        pytest.skip("%s (%s) is not installed" % (path, package))


def test_duration_equals_the_face(face):
    rng = random.Random(41)
    cases = []
    for _ in range(600):
        us = rng.randrange(-(10 ** rng.randrange(1, 16)), 10 ** rng.randrange(1, 16))
        largest = rng.choice([None, None, 1, 2, 3, 7])
        cases.append((dt.timedelta(microseconds=us), rng.randrange(4), rng.random() < 0.5,
                      largest, rng.choice(["toward_zero", "nearest"])))
    expected = face([
        "duration_ns %d %d %d %d %d" % (
            ((d.days * 86400 + d.seconds) * 10**6 + d.microseconds) * 1000, style, ascii,
            largest or 0, rounding == "nearest")
        for d, style, ascii, largest, rounding in cases
    ])
    got = [qxfmt.duration(d, style=STYLES[style], ascii=ascii, largest=largest, rounding=rounding)
           for d, style, ascii, largest, rounding in cases]
    assert got == expected


def test_duration_columns_equal_scalars():
    np = need("numpy")
    pd = need("pandas")
    rng = np.random.default_rng(42)
    ns = rng.integers(-(2**62), 2**62, 5000) >> rng.integers(0, 60, 5000)
    a = ns.astype("timedelta64[ns]")
    for style in STYLES:
        column = qxfmt.duration(a, style=style)
        assert column.tolist() == [qxfmt.duration(pd.Timedelta(int(v)), style=style) for v in ns]
    # Go's micro sign is one code point of two bytes: the dtype is as wide
    # as the longest text in code points.
    assert qxfmt.duration(np.array([1500], "timedelta64[ns]")).dtype == np.dtype("<U5")
    assert qxfmt.duration([dt.timedelta(seconds=90), None]) == ["1m30s", None]


def _random_prefix(rng):
    if rng.random() < 0.5:
        return 4, rng.randbytes(4), rng.randrange(0, 33)
    groups = [rng.choice([0, 0, rng.getrandbits(16)]) for _ in range(8)]
    return 6, b"".join(g.to_bytes(2, "big") for g in groups), rng.randrange(0, 129)


def test_prefix_equals_the_face(face):
    rng = random.Random(43)
    cases = [(_random_prefix(rng), rng.random() < 0.5, rng.random() < 0.5, rng.randrange(4))
             for _ in range(600)]
    expected = face(["prefix %d %s %d %d %d %d" % (f, data.hex(), bits, masked, netmask, style)
                     for (f, data, bits), masked, netmask, style in cases])
    for ((f, data, bits), masked, netmask, style), text in zip(cases, expected):
        address = ipaddress.ip_address(data)
        options = dict(masked=masked, netmask=netmask, style=IPV6_STYLES[style])
        assert qxfmt.prefix((address, bits), **options) == text
        assert qxfmt.prefix((data, bits), **options) == text
        interface = ipaddress.ip_interface((address, bits))
        assert qxfmt.prefix(interface, **options) == text
        # The library's own text reads back to the same prefix.
        assert qxfmt.prefix(qxfmt.prefix((address, bits)), **options) == text


def _random_prefix_text(rng):
    """Texts near the prefix forms: an address, a length or a netmask, and
    now and then a piece that breaks them."""
    f, data, _ = _random_prefix(rng)
    address = str(ipaddress.ip_address(data))
    lengths = ["0", "8", "24", "32", "33", "64", "128", "129", "024", "+8", "", "255.255.255.0",
               "255.0.255.0", "0.0.0.255", "1.2.3.4"]
    text = address + "/" + rng.choice(lengths)
    if rng.random() < 0.2:
        i = rng.randrange(len(text) + 1)
        text = text[:i] + rng.choice(["/", ":", ".", "%eth0", " ", "1", "::"]) + text[i:]
    return text


def test_parse_prefix_agrees_with_ipaddress():
    rng = random.Random(44)
    read = 0
    for _ in range(3000):
        text = _random_prefix_text(rng)
        for strict in (False, True):
            try:
                want = (ipaddress.ip_network(text, strict=True) if strict
                        else ipaddress.ip_interface(text))
            except ValueError:
                want = None
            try:
                got = qxfmt.parse_prefix(text, strict=strict)
            except qxfmt.Error:
                got = None
            if got is None:
                # ipaddress also reads a few texts the library refuses by
                # design (a hostmask, a length with a leading zero or none);
                # never the other way round.
                continue
            read += 1
            assert got == want, text
            # The address as ipv4() and ipv6() write it (an IPv4-compatible
            # address with a dotted tail, as inet_ntop writes it).
            address = got.network_address if strict else got.ip
            writer = qxfmt.ipv4 if address.version == 4 else qxfmt.ipv6
            bits = (got if strict else got.network).prefixlen
            assert qxfmt.prefix(got) == "%s/%d" % (writer(address), bits)
    assert read > 1000


def test_port_and_endpoint_services_equal_the_face(face):
    _need_file("/etc/services", "netbase")
    rng = random.Random(45)
    cases = [(rng.choice([rng.randrange(1024), rng.randrange(65536)]), rng.randrange(2))
             for _ in range(500)]
    expected = face(["port %d %d" % c for c in cases])
    assert [qxfmt.port(p, transport=["tcp", "udp"][t]) for p, t in cases] == expected
    for (p, t), name in zip(cases, expected):
        assert qxfmt.endpoint(("192.0.2.1", p), services=True, transport=["tcp", "udp"][t]) == (
            "192.0.2.1:" + name)
    assert qxfmt.port(443, services=None) == "443"
    assert qxfmt.endpoint(("2001:db8::1", 443), services=qxfmt.services()) == "[2001:db8::1]:https"


def test_services_of_a_file(tmp_path):
    path = tmp_path / "services"
    path.write_text("https 443/tcp\ndomain 53/udp\n")
    table = qxfmt.Services(str(path))
    assert qxfmt.port([443, 53, 80], services=table) == ["https", "53", "80"]
    assert qxfmt.port(53, services=table, transport="udp") == "domain"
    with pytest.raises(qxfmt.Error) as e:
        qxfmt.Services(str(tmp_path))  # a directory
    assert e.value.code == -21


def test_mac_vendors_equal_the_face(face):
    _need_file("/usr/share/ieee-data/oui.csv", "ieee-data")
    rng = random.Random(46)
    cases = [bytes([rng.getrandbits(8) & (0xFC if rng.random() < 0.7 else 0xFF)]) + rng.randbytes(5)
             for _ in range(300)]
    cases.append(bytes.fromhex("001b638445e6"))
    assert [qxfmt.mac_vendor(b) for b in cases] == face(["vendor " + b.hex() for b in cases])
    assert qxfmt.mac_with_vendor(cases) == face(["with_vendor " + b.hex() for b in cases])


@pytest.mark.parametrize(
    "call, error",
    [
        (lambda: qxfmt.duration(5), TypeError),
        (lambda: qxfmt.duration(dt.timedelta(1), style="fancy"), ValueError),
        (lambda: qxfmt.duration(dt.timedelta(1), largest=8), ValueError),
        (lambda: qxfmt.duration(dt.timedelta(1), largest=1.5), TypeError),
        (lambda: qxfmt.duration(dt.timedelta(days=200000)), ValueError),
        (lambda: qxfmt.prefix("10.1.2.3"), qxfmt.Error),
        (lambda: qxfmt.prefix(("10.1.2.3", 33)), ValueError),
        (lambda: qxfmt.prefix(("10.1.2.3", "8")), TypeError),
        (lambda: qxfmt.prefix(3), TypeError),
        (lambda: qxfmt.parse_prefix("10.1.2.3/8", strict=True), qxfmt.Error),
        (lambda: qxfmt.parse_prefix(b"10.0.0.0/8"), TypeError),
        (lambda: qxfmt.port(65536), ValueError),
        (lambda: qxfmt.port(True), TypeError),
        (lambda: qxfmt.port("https"), TypeError),
        (lambda: qxfmt.port(1, transport="sctp"), ValueError),
        (lambda: qxfmt.port(1, services="yes"), TypeError),
        (lambda: qxfmt.mac_vendor(b"\0" * 6, vendors=1), TypeError),
        (lambda: qxfmt.Services(5), TypeError),
        (lambda: qxfmt.set_threads(0), ValueError),
        (lambda: qxfmt.set_threads(2.0), TypeError),
    ],
)
def test_refusals(call, error):
    with pytest.raises(error):
        call()


def test_threaded_columns_equal_one_thread():
    np = need("numpy")
    rng = np.random.default_rng(47)
    sizes = rng.integers(0, 1 << 62, 300_000, dtype=np.uint64)
    packed = rng.integers(0, 256, (300_000, 16), dtype=np.uint8)
    before = qxfmt.threads()
    try:
        qxfmt.set_threads(4)
        many = qxfmt.bytes(sizes), qxfmt.ipv6(packed)
        qxfmt.set_threads(1)
        one = qxfmt.bytes(sizes), qxfmt.ipv6(packed)
    finally:
        qxfmt.set_threads(before)
    for a, b in zip(many, one):
        assert a.dtype == b.dtype and (a == b).all()
    assert one[0][:3].tolist() == [qxfmt.bytes(int(v)) for v in sizes[:3]]


def test_a_large_column_starts_no_thread_by_default():
    np = need("numpy")
    assert qxfmt.threads() == 1
    before = set(threading.enumerate())
    sizes = np.arange(2_200_000, dtype=np.uint64)  # three parts of at most 2**20
    texts = qxfmt.bytes(sizes)
    started = [t.name for t in set(threading.enumerate()) - before]
    assert started == []
    assert texts[-1] == qxfmt.bytes(2_199_999)
