#!/usr/bin/python3
"""Times qxfmt's Python columns against the code a Python user would
otherwise write, and Dask's distributed scheduler with 1, 2 and 4 workers.

    QXFMT_LIBRARY=build/default/libqxfmt.so.1 PYTHONPATH=python \\
        /usr/bin/python3 bench/python_bench.py [--rows N] [--dask-rows N]

One run; each timing is the best of --repeat runs. The machine's load shows
in every number: compare the ratios."""

import argparse
import ipaddress
import os
import time

import numpy as np

import qxfmt


def best(f, repeat):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        f()
        times.append(time.perf_counter() - start)
    return min(times)


def line(what, n, seconds, baseline=None):
    rate = n / seconds
    extra = "" if baseline is None else "  %6.1fx faster than the baseline" % (baseline / seconds)
    print("%-52s %9.1f ms  %7.2f M/s%s" % (what, seconds * 1e3, rate / 1e6, extra))


def columns(n, repeat):
    import humanize

    rng = np.random.default_rng(1)
    sizes = rng.integers(0, 1 << 50, n, dtype=np.uint64)
    packed = rng.integers(0, 256, (n, 16), dtype=np.uint8)
    as_bytes = [bytes(row) for row in packed]
    as_list = sizes.tolist()
    print("columns of %d values (best of %d)" % (n, repeat))
    t = best(lambda: qxfmt.bytes(sizes), repeat)
    line("qxfmt.bytes(numpy uint64) -> numpy str", n, t)
    t_list = best(lambda: qxfmt.bytes(as_list), repeat)
    line("qxfmt.bytes(list of int) -> list of str", n, t_list)
    base = best(lambda: [humanize.naturalsize(x, binary=True) for x in as_list], repeat)
    line("[humanize.naturalsize(x, binary=True) for x in a]", n, base)
    line("  qxfmt.bytes(numpy uint64)", n, t, base)
    t6 = best(lambda: qxfmt.ipv6(packed), repeat)
    # The same columns split over four threads (by default a column stays in
    # the calling thread).
    threads = qxfmt.threads()
    qxfmt.set_threads(4)
    t4 = best(lambda: qxfmt.bytes(sizes), repeat)
    t6_4 = best(lambda: qxfmt.ipv6(packed), repeat)
    qxfmt.set_threads(threads)
    line("  qxfmt.bytes(numpy uint64), set_threads(4)", n, t4, base)
    t6_list = best(lambda: qxfmt.ipv6(as_bytes), repeat)
    base6 = best(lambda: [str(ipaddress.IPv6Address(b)) for b in as_bytes], repeat)
    line("[str(ipaddress.IPv6Address(b)) for b in a]", n, base6)
    line("qxfmt.ipv6((n, 16) uint8) -> numpy str", n, t6, base6)
    line("  qxfmt.ipv6((n, 16) uint8), set_threads(4)", n, t6_4, base6)
    line("qxfmt.ipv6(list of 16-byte bytes) -> list of str", n, t6_list, base6)
    import pandas as pd

    s = pd.Series(sizes).astype("float64").where(rng.random(n) > 0.01)
    line("qxfmt.bytes(pandas Series with 1% missing)", n, best(lambda: qxfmt.bytes(s), repeat))


def dask(rows, repeat):
    import dask.dataframe as dd
    import distributed
    import pandas as pd

    frame = pd.DataFrame({"bytes": np.random.default_rng(2).integers(0, 1 << 50, rows, dtype=np.uint64)})
    print("Dask distributed, %d rows in %d partitions (best of %d)" % (rows, 4 * 8, repeat))
    for workers in (1, 2, 4):
        with distributed.LocalCluster(
            n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=None,
            silence_logs=40,
        ) as cluster, distributed.Client(cluster) as client:
            ddf = client.persist(dd.from_pandas(frame, npartitions=32))
            distributed.wait(ddf)
            runs = iter(range(repeat))

            def run():
                # A new name each run: the scheduler may still hold the last
                # run's result under the old one and hand it back untimed.
                texts = ddf["bytes"].map_partitions(
                    qxfmt.bytes, meta=("bytes", object), token="qxfmt-bytes-%d" % next(runs)
                )
                # Each partition's texts are made on its worker and only their
                # total length comes back: the client's transfer is not timed.
                return texts.str.len().sum().compute()

            t = best(run, repeat)
            line("map_partitions(qxfmt.bytes), %d worker%s" % (workers, "s" * (workers > 1)), rows, t)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--dask-rows", type=int, default=20_000_000)
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    print("library:", qxfmt.library_path, " cores:", os.cpu_count(), " load:", os.getloadavg(),
          " column threads:", qxfmt.threads())
    columns(args.rows, args.repeat)
    if args.dask_rows:
        dask(args.dask_rows, args.repeat)


if __name__ == "__main__":
    main()
