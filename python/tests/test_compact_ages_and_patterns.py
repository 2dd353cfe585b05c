"""Compact counts, ages and patterned instants against the face's texts
for the same values; the duration reader round trip."""

import datetime as dt
import random

import pytest

import qxfmt
from conftest import need

UTC = dt.timezone.utc
EPOCH = dt.datetime(1970, 1, 1, tzinfo=UTC)
PATTERNS = ["%Y-%m-%d %H:%M:%S%f %Z", "%c", "%s%f %:z", "%a %e %b %I:%M %p", "%G-W%V-%u %j", "%F"]


def _micros(t):
    d = t - EPOCH
    return (d.days * 86400 + d.seconds) * 1000000 + d.microseconds


def _random_instant(rng):
    return EPOCH + dt.timedelta(microseconds=rng.randrange(-(2**61) // 1000, 2**61 // 1000))


def test_compact_equals_the_face(face):
    rng = random.Random(51)
    cases = []
    for _ in range(600):
        v = rng.choice([rng.randrange(10 ** rng.randrange(1, 20)), -rng.randrange(10**12),
                        rng.uniform(-1e16, 1e16) / 10 ** rng.randrange(12)])
        cases.append((v, rng.choice([None, 0, 1, 3]), rng.random() < 0.5, rng.random() < 0.5))
    requests = []
    for v, decimals, long_form, per_second in cases:
        if isinstance(v, float):
            kind, text = "f", float.hex(v)
        else:
            kind, text = ("u" if v >= 0 else "i"), str(v)
        requests.append("compact %s %s %d %d %d" % (
            kind, text, -1 if decimals is None else decimals, long_form, per_second))
    expected = face(requests)
    got = [qxfmt.compact(v, decimals=d, long_form=lf, per_second=ps) for v, d, lf, ps in cases]
    assert got == expected


def test_compact_columns_equal_scalars():
    np = need("numpy")
    rng = np.random.default_rng(52)
    counts = rng.integers(0, 1 << 62, 3000, dtype=np.uint64) >> rng.integers(0, 62, 3000).astype(np.uint64)
    assert qxfmt.compact(counts).tolist() == [qxfmt.compact(int(v)) for v in counts]
    signed = -counts.astype(np.int64)
    assert qxfmt.compact(signed).tolist() == [qxfmt.compact(int(v)) for v in signed]
    floats = counts.astype(np.float64) / 7
    assert qxfmt.compact(floats, long_form=True).tolist() == [
        qxfmt.compact(float(v), long_form=True) for v in floats]


def test_age_equals_the_face(face):
    rng = random.Random(53)
    cases = []
    for _ in range(500):
        now = _random_instant(rng)
        span = dt.timedelta(microseconds=rng.randrange(10 ** rng.randrange(1, 16)))
        then = now - span if rng.random() < 0.7 else now + span
        cases.append((then, now, rng.choice([None, "Europe/Berlin", "America/St_Johns"]),
                      rng.random() < 0.5))
    expected = face(["age_us %d %d %s %d" % (_micros(t), _micros(n), z or "-", s)
                     for t, n, z, s in cases])
    assert [qxfmt.age(t, n, zone=z, short=s) for t, n, z, s in cases] == expected


def test_age_columns_and_the_current_time():
    np = need("numpy")
    now = dt.datetime(2020, 6, 1, 12, 4, 5, tzinfo=UTC)
    seen = np.array(["2020-06-01T11:59:05", "2020-05-31T12:00:00", "2019-01-01T00:00:00"],
                    "datetime64[s]")
    assert qxfmt.age(seen, now).tolist() == ["5 minutes ago", "yesterday", "1 year ago"]
    assert qxfmt.age(seen, now, short=True).tolist()[0] == "5 min. ago"
    assert qxfmt.age([now, None], now) == ["now", None]
    assert qxfmt.age(dt.datetime.now(UTC) - dt.timedelta(hours=3)) == "3 hours ago"


def test_patterned_equals_the_face(face):
    rng = random.Random(54)
    cases = [(_random_instant(rng), rng.choice([None, "Europe/Berlin", "Asia/Kolkata"]),
              rng.choice(PATTERNS)) for _ in range(400)]
    expected = face(["pattern_us %d %s %s" % (_micros(t), z or "-", p) for t, z, p in cases])
    assert [qxfmt.patterned(t, p, zone=z) for t, z, p in cases] == expected


def test_patterned_columns_and_patterns():
    np = need("numpy")
    a = np.array(["2020-06-01T12:04:05.5", "1970-01-01T00:00:00"], "datetime64[ms]")
    assert qxfmt.patterned(a, "%T%f").tolist() == ["12:04:05.500", "00:00:00.000"]
    assert qxfmt.patterned(a, "%T%f", resolution="s").tolist() == ["12:04:05", "00:00:00"]
    log = qxfmt.TimePattern("%F %Z")
    assert qxfmt.patterned(a, log, zone="Europe/Berlin").tolist() == [
        "2020-06-01 CEST", "1970-01-01 CET"]
    with pytest.raises(qxfmt.Error) as e:
        qxfmt.TimePattern("%Q")
    assert e.value.code == -2
    with pytest.raises(qxfmt.Error):
        qxfmt.TimePattern("%c" * 64)  # its text could pass 256 bytes


def test_durations_read_back():
    rng = random.Random(55)
    for _ in range(2000):
        d = dt.timedelta(microseconds=rng.randrange(-(10**15), 10**15))
        for style in ("go", "words", "long", "iso8601"):
            assert qxfmt.parse_duration(qxfmt.duration(d, style=style)) == d, (d, style)
    assert qxfmt.parse_duration("1h 30m", syntax="words") == dt.timedelta(minutes=90)
    assert qxfmt.parse_duration_ns("1.5\u00b5s") == 1500


@pytest.mark.parametrize(
    "call, error",
    [
        (lambda: qxfmt.compact(1, decimals=4), ValueError),
        (lambda: qxfmt.compact("1"), TypeError),
        (lambda: qxfmt.age(5), TypeError),
        (lambda: qxfmt.age(dt.datetime(2020, 1, 1), zone="../etc/passwd"), qxfmt.Error),
        (lambda: qxfmt.patterned(dt.datetime(2020, 1, 1), 5), TypeError),
        (lambda: qxfmt.patterned(dt.datetime(2020, 1, 1), "%F", resolution="min"), ValueError),
        (lambda: qxfmt.parse_duration("3"), qxfmt.Error),
        (lambda: qxfmt.parse_duration("1h 30m", syntax="go"), qxfmt.Error),
        (lambda: qxfmt.parse_duration("1ns"), ValueError),
        (lambda: qxfmt.parse_duration("2 months"), qxfmt.Error),
        (lambda: qxfmt.parse_duration("1h", syntax="cobol"), ValueError),
        (lambda: qxfmt.parse_duration(3600), TypeError),
    ],
)
def test_refusals(call, error):
    with pytest.raises(error):
        call()
