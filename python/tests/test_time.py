"""Durations and instants: the face's texts for the same datetime and
timedelta values, and the RFC 3339 reader."""

import datetime as dt
import random

import pytest

import qxfmt
from conftest import need

UTC = dt.timezone.utc
EPOCH = dt.datetime(1970, 1, 1, tzinfo=UTC)


def _micros(d):
    return (d.days * 86400 + d.seconds) * 1000000 + d.microseconds


def _random_instants(rng, n):
    # The years 1677 to 2262 that 64-bit nanoseconds reach.
    return [EPOCH + dt.timedelta(microseconds=rng.randrange(-(2**62) // 1000, 2**62 // 1000))
            for _ in range(n)]


def test_clock_equals_the_face(face):
    rng = random.Random(21)
    deltas = [dt.timedelta(microseconds=rng.randrange(-(10**15), 10**15)) for _ in range(500)]
    deltas += [dt.timedelta(0), dt.timedelta(microseconds=-1), dt.timedelta(days=1)]
    expected = face(["clock_us %d" % _micros(d) for d in deltas])
    assert [qxfmt.clock(d) for d in deltas] == expected


def test_utc_and_zoned_times_equal_the_face(face):
    rng = random.Random(22)
    instants = _random_instants(rng, 400)
    expected = face(["utc_us %d" % _micros(t - EPOCH) for t in instants])
    assert [qxfmt.utc_time(t) for t in instants] == expected
    for name in ("Europe/Berlin", "America/St_Johns", "UTC"):
        expected = face(["zoned_us %d %s" % (_micros(t - EPOCH), name) for t in instants])
        assert [qxfmt.zoned(t, name) for t in instants] == expected, name


@pytest.mark.parametrize(
    "call, text",
    [
        (lambda: qxfmt.clock(dt.timedelta(seconds=3723.004)), "01:02:03.004000"),
        (lambda: qxfmt.clock(dt.timedelta(seconds=3723.004), resolution="ms"), "01:02:03.004"),
        (lambda: qxfmt.clock(dt.timedelta(seconds=1.5), resolution="ms", short=True), "1.500"),
        (lambda: qxfmt.utc_time(dt.datetime(2020, 6, 1, 12, 4, 5, 42, tzinfo=UTC)),
         "2020-06-01T12:04:05.000042Z"),
        (lambda: qxfmt.utc_time(dt.datetime(2020, 6, 1, 12, 4, 5, 42)),  # naive: UTC
         "2020-06-01T12:04:05.000042Z"),
        (lambda: qxfmt.utc_time(dt.datetime(2020, 6, 1, 14, 4, 5, tzinfo=dt.timezone(dt.timedelta(hours=2))),
                                resolution="s", style="ymd"), "2020/06/01 12:04:05"),
        (lambda: qxfmt.utc_time(dt.datetime(2020, 6, 1, 12, 4, 5, tzinfo=UTC), part="date"), "2020-06-01"),
        (lambda: qxfmt.zoned(dt.datetime(2020, 6, 1, 12, 4, 5, tzinfo=UTC), "Europe/Berlin", resolution="s"),
         "2020-06-01T14:04:05+02:00"),
        (lambda: qxfmt.zoned(dt.datetime(2020, 1, 1, tzinfo=UTC), "UTC", resolution="s", zero_offset="z"),
         "2020-01-01T00:00:00Z"),
    ],
)
def test_known_texts(call, text):
    assert call() == text


def test_zoned_takes_a_zoneinfo():
    zoneinfo = need("zoneinfo")
    t = dt.datetime(2020, 6, 1, 12, 4, 5, tzinfo=UTC)
    assert qxfmt.zoned(t, zoneinfo.ZoneInfo("Europe/Berlin")) == qxfmt.zoned(t, "Europe/Berlin")


def test_time_columns_carry_their_unit_and_equal_the_values_one_by_one():
    np = need("numpy")
    rng = random.Random(23)
    instants = _random_instants(rng, 2000)
    us = np.array([_micros(t - EPOCH) for t in instants], np.int64)
    assert qxfmt.utc_time(us.astype("datetime64[us]")).tolist() == [qxfmt.utc_time(t) for t in instants]
    assert qxfmt.zoned(us.astype("datetime64[us]"), "Europe/Berlin").tolist() == [
        qxfmt.zoned(t, "Europe/Berlin") for t in instants]
    seconds = np.array(["2020-06-01T12:04:05"], "datetime64[s]")
    assert qxfmt.utc_time(seconds).tolist() == ["2020-06-01T12:04:05Z"]
    assert qxfmt.utc_time(seconds.astype("datetime64[ns]")).tolist() == ["2020-06-01T12:04:05.000000000Z"]
    deltas = np.array([1500, -3723004], "timedelta64[ms]")
    assert qxfmt.clock(deltas).tolist() == ["00:00:01.500", "-01:02:03.004"]
    assert qxfmt.clock(deltas, resolution="s").tolist() == ["00:00:01", "-01:02:03"]


def test_rfc3339_reads_back():
    rng = random.Random(24)
    for t in _random_instants(rng, 500):
        assert qxfmt.parse_rfc3339(qxfmt.utc_time(t)) == t
        # Before 1893 Berlin kept local mean time, an offset with seconds
        # that RFC 3339 cannot write: only UTC texts read back there.
        if t.year > 1893:
            assert qxfmt.parse_rfc3339(qxfmt.zoned(t, "Europe/Berlin")) == t
    assert qxfmt.parse_rfc3339_ns("1970-01-01T00:00:00.000000001Z") == 1
    with pytest.raises(ValueError, match="parse_rfc3339_ns"):
        qxfmt.parse_rfc3339("1970-01-01T00:00:00.000000001Z")


def test_instants_outside_64_bit_nanoseconds_are_refused():
    np = need("numpy")
    with pytest.raises(ValueError, match="1677 to 2262"):
        qxfmt.utc_time(dt.datetime(2300, 1, 1))
    with pytest.raises(ValueError, match="1677 to 2262"):
        qxfmt.utc_time(np.array(["2300-01-01"], "datetime64[s]"))
