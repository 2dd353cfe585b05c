"""pandas: a Series in, a Series of str out with the same index and name;
a missing value stays missing."""

import datetime as dt

import pytest

import qxfmt
from conftest import need


@pytest.fixture(scope="module")
def pd():
    return need("pandas")


def test_series_keeps_index_and_name(pd):
    s = pd.Series([1536, 1234567890, 0], index=["eth0", "eth1", "lo"], name="rx")
    out = qxfmt.bytes(s, units="iec")
    assert out.index.equals(s.index) and out.name == "rx" and out.dtype == object
    assert out.tolist() == ["1.50 KiB", "1.15 GiB", "0.00 B"]


@pytest.mark.parametrize(
    "values, dtype",
    [
        ([1536, None, 1234567890], "object"),
        ([1536, float("nan"), 1234567890], "float64"),
        ([1536, None, 1234567890], "Int64"),
        ([1536, None, 1234567890], "UInt64"),
        ([1536, None, 1234567890], "Float64"),
    ],
)
def test_missing_values_stay_missing(pd, values, dtype):
    s = pd.Series(values, dtype=dtype, index=[10, 20, 30])
    out = qxfmt.bytes(s)
    assert out.isna().tolist() == [False, True, False]
    assert out[10] == qxfmt.bytes(values[0]) and out[30] == qxfmt.bytes(values[2])
    assert "nan" not in " ".join(out.dropna())


def test_pd_na_and_nat_are_missing(pd):
    assert qxfmt.bytes(pd.Series([pd.NA, 1], dtype=object)).tolist() == [None, "1.00 B"]
    times = pd.Series(pd.to_datetime(["2020-06-01T12:04:05", None]))
    assert qxfmt.utc_time(times, resolution="s").tolist() == ["2020-06-01T12:04:05Z", None]
    assert qxfmt.clock(pd.Series(pd.to_timedelta(["1s", None]))).tolist() == [
        "00:00:01.000000000", None]
    assert qxfmt.bytes(pd.NA) is None and qxfmt.bytes(None) is None


def test_an_all_missing_or_empty_series(pd):
    assert qxfmt.bytes(pd.Series([None, None], dtype=object)).tolist() == [None, None]
    out = qxfmt.bytes(pd.Series([], dtype="uint64", name="n"))
    assert len(out) == 0 and out.name == "n"


def test_time_series_with_a_zone_and_timestamps(pd):
    s = pd.Series(pd.to_datetime(["2020-06-01T14:04:05+02:00", "2020-01-01T00:00:00Z"], utc=True))
    expected = ["2020-06-01T12:04:05.000000000Z", "2020-01-01T00:00:00.000000000Z"]
    assert qxfmt.utc_time(s).tolist() == expected
    assert qxfmt.utc_time(s.dt.tz_convert("Europe/Berlin")).tolist() == expected
    assert qxfmt.utc_time(pd.Timestamp("2020-06-01T12:04:05.000000001Z")) == "2020-06-01T12:04:05.000000001Z"
    assert qxfmt.utc_time(dt.datetime(2020, 6, 1)) == qxfmt.utc_time(pd.Timestamp("2020-06-01"), resolution="us")


def test_address_series(pd):
    s = pd.Series(["2001:db8:0::1", None, "::ffff:192.0.2.1"], name="src")
    assert qxfmt.ipv6(s).tolist() == ["2001:db8::1", None, "::ffff:192.0.2.1"]
