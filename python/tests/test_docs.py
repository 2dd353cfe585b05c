"""The examples of docs/python.md, run as written (doctest)."""

import doctest
import os

import pytest

from conftest import IN_CI, need

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


@pytest.mark.parametrize("page, least", [("docs/python.md", 20), ("README.md", 1)])
def test_docs_examples(page, least):
    need("numpy")
    need("pandas")
    path = os.path.join(ROOT, page)
    if not os.path.exists(path):
        if IN_CI:
            pytest.fail("no %s" % path)
        pytest.skip("no %s" % page)
    failures, tried = doctest.testfile(
        path, module_relative=False, optionflags=doctest.NORMALIZE_WHITESPACE, verbose=False)
    assert tried >= least and failures == 0
