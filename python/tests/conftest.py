"""Shared test helpers: outside parts that are required in CI, and the text
face's own texts as the oracle."""

import importlib
import os
import subprocess

import pytest

IN_CI = os.environ.get("CI") == "true"


def need(module):
    """The module, or a skip outside CI (in CI a missing module fails)."""
    try:
        return importlib.import_module(module)
    except ImportError:
        if IN_CI:
            raise
        pytest.skip("%s is not installed" % module)


@pytest.fixture(scope="session")
def face():
    """face(requests) -> the C++ text face's texts, one per request line
    (the requests are listed in face_texts.cpp)."""
    program = os.environ.get("QXFMT_FACE_TEXTS")
    if not program:
        if IN_CI:
            pytest.fail("QXFMT_FACE_TEXTS names no face_texts program")
        pytest.skip("QXFMT_FACE_TEXTS is not set (ctest sets it)")

    def texts(requests):
        out = subprocess.run(
            [program], input="".join(r + "\n" for r in requests), capture_output=True,
            text=True, check=True, timeout=120,
        ).stdout
        lines = out.split("\n")[:-1]
        assert len(lines) == len(requests)
        return lines

    return texts
