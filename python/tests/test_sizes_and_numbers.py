"""Sizes, rates and numbers: the face's texts for the same values, one at a
time and as columns."""

import random

import pytest

import qxfmt
from conftest import need

KINDS = ["bytes", "bits", "byte_rate", "bit_rate"]
UNITS = ["classic", "iec", "si"]
UNIT_NAMES = ["auto", "B", "KB", "MB", "GB", "TB", "PB", "EB"]


@pytest.mark.parametrize(
    "call, text",
    [
        (lambda: qxfmt.bytes(1234567890), "1.15 GB"),
        (lambda: qxfmt.bytes(1234567890, unit="KB", decimals=1, units="iec"), "1,205,632.7 KiB"),
        (lambda: qxfmt.bytes(1234567890, units="si"), "1.23 GB"),
        (lambda: qxfmt.bytes(1234567890, unit="KiB"), "1,205,632.71 KB"),
        (lambda: qxfmt.bytes(-1), "-1.00 B"),
        (lambda: qxfmt.bits(2500), "2.50 Kb"),
        (lambda: qxfmt.byte_rate(1536), "1.50 KBps"),
        (lambda: qxfmt.bit_rate(2.5e9), "2.50 Gbps"),
        (lambda: qxfmt.bit_rate(2.5e9, decimals=1), "2.5 Gbps"),
        (lambda: qxfmt.number(1234567.891), "1234567.89"),
        (lambda: qxfmt.number(-1234567), "-1234567"),
        (lambda: qxfmt.grouped(1234567.891), "1,234,567.89"),
        (lambda: qxfmt.grouped(2**64 - 1), "18,446,744,073,709,551,615"),
        (lambda: qxfmt.number(0.125, decimals=2), "0.12"),  # ties to even
        (lambda: qxfmt.percent(0.5), "50.00%"),
        (lambda: qxfmt.percent(12), "1,200%"),
        (lambda: qxfmt.hex(31, digits=4, upper=True), "001F"),
        (lambda: qxfmt.hex(31, prefix=True), "0x1f"),
        (lambda: qxfmt.binary(0xA5, bits=8), "1010 010 1"),
    ],
)
def test_known_texts(call, text):
    assert call() == text


def _random_counts(rng, n):
    """Counts across every unit's range, the edges included."""
    edges = [0, 1, 1023, 1024, 1048575, 2**63 - 1, 2**63, 2**64 - 1]
    return edges + [rng.getrandbits(rng.randrange(1, 65)) for _ in range(n)]


def _size_requests(rng):
    """(call, face request) pairs on random values and options."""
    cases = []
    for value in _random_counts(rng, 150) + [-v for v in _random_counts(rng, 40) if v < 2**63]:
        for _ in range(2):
            kind, unit = rng.choice(KINDS), rng.randrange(8)
            decimals, units = rng.randrange(0, 33), rng.randrange(3)
            typ = "u" if value >= 0 else "i"
            cases.append(((kind, value, UNIT_NAMES[unit], decimals, UNITS[units]),
                          "size %s %s %d %d %d %d" % (kind, typ, value, unit, decimals, units)))
    for _ in range(200):
        value = rng.choice([rng.uniform(-1e6, 1e6), rng.lognormvariate(20, 8), rng.random()])
        kind, unit = rng.choice(KINDS), rng.randrange(8)
        decimals, units = rng.randrange(0, 12), rng.randrange(3)
        cases.append(((kind, value, UNIT_NAMES[unit], decimals, UNITS[units]),
                      "size %s f %s %d %d %d" % (kind, value.hex(), unit, decimals, units)))
    return cases


def test_sizes_equal_the_face_on_random_values(face):
    cases = _size_requests(random.Random(24))
    expected = face([request for _, request in cases])
    for ((kind, value, unit, decimals, units), _), text in zip(cases, expected):
        got = getattr(qxfmt, kind)(value, unit=unit, decimals=decimals, units=units)
        assert got == text, (kind, value, unit, decimals, units)


def test_numbers_equal_the_face_on_random_values(face):
    rng = random.Random(7)
    cases = []
    for value in _random_counts(rng, 100) + [-rng.getrandbits(62) for _ in range(50)]:
        decimals, grouped = rng.choice([-1, 0, 3]), rng.randrange(2)
        typ = "u" if value >= 0 else "i"
        cases.append((value, decimals, grouped, "number %s %d %d %d" % (typ, value, decimals, grouped)))
    for _ in range(150):
        value = rng.choice([rng.uniform(-1e9, 1e9), rng.lognormvariate(0, 30), 0.5 + rng.randrange(99)])
        decimals, grouped = rng.choice([-1, 0, 1, 2, 17, 32]), rng.randrange(2)
        cases.append((value, decimals, grouped, "number f %s %d %d" % (value.hex(), decimals, grouped)))
    expected = face([c[-1] for c in cases])
    for (value, decimals, grouped, _), text in zip(cases, expected):
        got = qxfmt.number(value, decimals=None if decimals < 0 else decimals, grouped=bool(grouped))
        assert got == text, (value, decimals, grouped)


@pytest.mark.parametrize("kind", KINDS)
@pytest.mark.parametrize("dtype", ["uint64", "int64", "float64", "uint8", "int32", "float32"])
def test_columns_equal_the_values_one_by_one(kind, dtype):
    np = need("numpy")
    rng = np.random.default_rng(5)
    info = np.iinfo(dtype) if np.dtype(dtype).kind in "iu" else None
    if info is not None:
        a = rng.integers(info.min, info.max, 3000, dtype=dtype, endpoint=True)
        a[:2] = [info.min, info.max]
    else:
        a = (rng.standard_normal(3000) * 10.0 ** rng.integers(0, 15, 3000)).astype(dtype)
    write = getattr(qxfmt, kind)
    texts = write(a, unit="auto", decimals=3, units="iec")
    assert isinstance(texts, np.ndarray) and texts.dtype.kind == "U"
    one_by_one = [write(v.item(), decimals=3, units="iec") for v in a]
    assert texts.tolist() == one_by_one
    assert write(a.tolist(), decimals=3, units="iec") == one_by_one


def test_number_and_percent_columns_equal_the_values_one_by_one():
    np = need("numpy")
    rng = np.random.default_rng(9)
    floats = rng.standard_normal(2000) * 1e6
    ints = rng.integers(-(2**63), 2**63 - 1, 2000, dtype=np.int64)
    for a in (floats, ints, ints.astype(np.uint64)):
        for decimals, grouped in ((None, False), (4, True)):
            texts = qxfmt.number(a, decimals=decimals, grouped=grouped)
            assert texts.tolist() == [qxfmt.number(v.item(), decimals, grouped) for v in a]
    for a in (floats / 1e6, rng.integers(-500, 500, 300)):
        assert list(qxfmt.percent(a)) == [qxfmt.percent(v.item()) for v in a]


def test_long_texts_grow_the_buffer_and_many_values_span_calls(monkeypatch):
    np = need("numpy")
    from qxfmt import _columns

    monkeypatch.setattr(_columns, "_CHUNK", 1000)  # several calls into C
    a = np.array([1.7e308, 5e-324, -1.5e300] * 1500)  # texts far past the first guess
    texts = qxfmt.number(a, decimals=32, grouped=True)
    assert len(texts) == 4500
    assert texts.tolist() == [qxfmt.number(v, 32, True) for v in a.tolist()]
    assert max(len(t) for t in texts) > 400


def test_an_empty_column_gives_no_texts():
    np = need("numpy")
    assert qxfmt.bytes([]) == []
    assert qxfmt.bytes(np.array([], np.uint64)).shape == (0,)
