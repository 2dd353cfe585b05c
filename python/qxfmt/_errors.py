"""The library's refusals as Python exceptions."""

from . import _library


class Error(ValueError):
    """A text, value or option the library refused, with the library's
    message; `code` is the C interface's QXFMT_E_ code."""

    __module__ = "qxfmt"

    def __init__(self, code, what=""):
        self.code = code
        message = _library.error_message(code).decode("ascii")
        super().__init__(message + (": " + what if what else ""))
