"""Ages ("5 minutes ago") and instants through strftime-like patterns, and
the duration reader."""

import ctypes
import datetime
import functools
import time

from . import _columns, _library, _values
from ._dispatch import Family, apply, np
from ._errors import Error
from ._writers import Zone, _default_resolution, _nanoseconds, _resolution, _text, zone

_W = _library.writers


def _zone_handle(z):
    """The handle of a zone given as a name, a Zone or a ZoneInfo; None is UTC."""
    if z is None:
        return None
    if isinstance(z, Zone):
        return z.handle
    key = getattr(z, "key", z)  # zoneinfo.ZoneInfo
    return (zone(key) if isinstance(key, str) else Zone(key)).handle


def _instant_ns(v, what):
    if type(v).__name__ == "datetime64":
        ns, _ = _nanoseconds(np.array([v]), "M", what)
        return int(ns[0])
    return _values.datetime_ns(v, what)


def age(value, now=None, zone=None, short=False):
    """How long ago an instant was, at `now` (by default the current time):
    '5 minutes ago', 'yesterday', '3 weeks ago', 'in 2 hours'. Days, months
    and years are counted on the local calendar of `zone` (a name, a Zone or
    a zoneinfo.ZoneInfo; UTC when None); short: '5 min. ago'. A column is
    aged against one `now`."""
    at = time.time_ns() if now is None else _instant_ns(now, "age")
    handle = _zone_handle(zone)
    opt = _library.AgeOptions(short_form=int(bool(short)))

    def scalar(v):
        return _text(_W["age"], _instant_ns(v, "age"), at, handle, opt)

    def array(a):
        if a.dtype.kind == "O":
            return None
        ns, _ = _nanoseconds(a, "M", "age")
        call = lambda v, n, b, s, o: _W["age_column"](v, n, at, handle, opt, b, s, o)  # noqa: E731
        return _columns.format_column(call, ns)

    return apply(Family("age", scalar, array), value)


class TimePattern:
    """A strftime-like pattern ('%Y-%m-%d %H:%M:%S%f %Z'), read once."""

    def __init__(self, pattern):
        if not isinstance(pattern, str):
            raise TypeError("pattern: expected a str, got %s" % type(pattern).__name__)
        data = pattern.encode("utf-8")
        err = ctypes.c_int(0)
        handle = _library.time_pattern_new(data, len(data), ctypes.byref(err))
        if not handle:
            raise Error(err.value, repr(pattern))
        self._handle = handle
        self.pattern = pattern

    @property
    def handle(self):
        return self._handle

    def __del__(self, free=_library.time_pattern_free):
        handle, self._handle = getattr(self, "_handle", None), None
        if handle:
            free(handle)

    def __repr__(self):
        return "qxfmt.TimePattern(%r)" % self.pattern


@functools.lru_cache(maxsize=64)
def _pattern(text):
    return TimePattern(text)


def patterned(value, pattern, zone=None, resolution=None):
    """An instant through a strftime-like pattern (docs/time.md lists the
    conversions): patterned(datetime(2020, 6, 1, 12, 4, 5, tzinfo=timezone.utc),
    '%Y-%m-%d %H:%M') is '2020-06-01 12:04'. In the local time of `zone`, or
    UTC when None ('%Z' is then 'UTC'); resolution: the digits of '%f', by
    default those the value carries. The pattern is a str or a TimePattern."""
    p = pattern if isinstance(pattern, TimePattern) else _pattern(pattern)
    handle = _zone_handle(zone)
    chosen = _resolution(resolution)

    def options(res):
        return _library.TimeOptions(resolution=res if chosen is None else chosen)

    def scalar(v):
        if type(v).__name__ == "datetime64":
            return array(np.array([v]))[0]
        ns = _values.datetime_ns(v, "patterned")
        return _text(_W["patterned_time"], ns, handle, p.handle, options(_default_resolution(v)))

    def array(a):
        if a.dtype.kind == "O":
            return None
        ns, res = _nanoseconds(a, "M", "patterned")
        opt = options(res)
        call = lambda v, n, b, s, o: _W["patterned_time_column"](  # noqa: E731
            v, n, handle, p.handle, opt, b, s, o
        )
        return _columns.format_column(call, ns)

    return apply(Family("patterned", scalar, array), value)


_SYNTAXES = {"any": 0, "go": 1, "words": 2, "iso8601": 3}


def parse_duration_ns(text, syntax="any"):
    """A length of time ('1h30m', '1h 30m', '90 minutes', 'PT1H30M') as
    nanoseconds. syntax: 'any', 'go' (Go's time.ParseDuration exactly),
    'words' or 'iso8601'."""
    if not isinstance(text, str):
        raise TypeError("parse_duration: expected a str, got %s" % type(text).__name__)
    data = text.encode("utf-8")
    out = ctypes.c_int64()
    code = _library.parse_duration(
        data, len(data), _values.choice(syntax, _SYNTAXES, "syntax"), ctypes.byref(out)
    )
    if code != 0:
        raise Error(code, repr(text))
    return out.value


def parse_duration(text, syntax="any"):
    """parse_duration_ns as a datetime.timedelta, which holds microseconds:
    a text with a nonzero digit below them is refused."""
    ns = parse_duration_ns(text, syntax)
    us, rest = divmod(ns, 1000)
    if rest:
        raise ValueError(
            "parse_duration: %r has nanoseconds a timedelta cannot hold; use parse_duration_ns"
            % text
        )
    return datetime.timedelta(microseconds=us)
