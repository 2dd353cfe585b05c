"""Past one process: Dask's distributed scheduler formats the partitions of
a frame in worker processes, each loading the library itself, and the texts
are those of one process."""

import os


import qxfmt
from conftest import need


def _worker_library_path():
    import qxfmt as worker_qxfmt

    return os.getpid(), worker_qxfmt.library_path


def test_map_partitions_on_a_local_cluster_gives_the_texts_of_one_process():
    np = need("numpy")
    pd = need("pandas")
    dd = need("dask.dataframe")
    distributed = need("distributed")

    rng = np.random.default_rng(31)
    n = 40000
    frame = pd.DataFrame({"bytes": rng.integers(0, 2**50, n, dtype=np.uint64)})
    frame["bytes"] = frame["bytes"].astype("float64").where(rng.random(n) > 0.01)  # some missing
    expected = qxfmt.bytes(frame["bytes"])
    ddf = dd.from_pandas(frame, npartitions=4)

    with distributed.LocalCluster(
        n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None,
        memory_limit="1GiB", silence_logs=40,
    ) as cluster, distributed.Client(cluster, timeout="60s") as client:
        texts = ddf["bytes"].map_partitions(qxfmt.bytes, meta=("bytes", object))
        got = client.compute(texts).result(timeout=120)
        workers = client.run(_worker_library_path)

    assert got.index.equals(expected.index) and got.name == "bytes"
    assert got.isna().equals(expected.isna()) and got.isna().any()
    assert got.dropna().tolist() == expected.dropna().tolist()
    pids = {pid for pid, _ in workers.values()}
    assert len(workers) == 2 and os.getpid() not in pids
    assert all(path == qxfmt.library_path for _, path in workers.values())
