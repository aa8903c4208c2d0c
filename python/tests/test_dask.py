# SPDX-License-Identifier: MIT
"""The package on a real Dask cluster: two worker processes on the loopback
address, a CSV read in several partitions, the answer columns added on the
workers and written out, held row by row against ``validador --csv --add``
on the same file; and the package shipped to workers that do not have it,
with ``Client.upload_file``."""

from __future__ import annotations

import csv
import json
import os
import subprocess
import sys
import textwrap
import zipfile

import pandas as pd
import pytest

distributed = pytest.importorskip("distributed")
dd = pytest.importorskip("dask.dataframe")

import validador  # noqa: E402
import validador.dask  # noqa: E402
from conftest import shaped_texts  # noqa: E402

ADD = ["motivo", "reparo", "formatado"]


def cluster():
    return distributed.LocalCluster(
        n_workers=2, processes=True, threads_per_worker=1, host="127.0.0.1",
        dashboard_address=None, worker_dashboard_address=None,
    )


@pytest.fixture(scope="module")
def clientes(tmp_path_factory):
    """A CSV of customers, some 700 KiB: several partitions of 64 KiB."""
    path = tmp_path_factory.mktemp("dask") / "clientes.csv"
    texts = [t for t in shaped_texts(30000, seed=11) if "\n" not in t and "\r" not in t]
    with open(path, "w", newline="", encoding="utf-8") as f:
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow(["id", "documento", "nome"])
        for i, text in enumerate(texts):
            writer.writerow([i, text, f"Cliente {i}"])
    return path


def command_line(programa, path):
    done = subprocess.run(
        [programa, "--csv", str(path), "--column", "documento", "--add", ",".join(ADD)],
        capture_output=True, check=False)
    assert done.returncode in (0, 1), done.stderr.decode()
    return done.stdout


def read(path_or_bytes):
    import io

    source = io.BytesIO(path_or_bytes) if isinstance(path_or_bytes, bytes) else path_or_bytes
    return pd.read_csv(source, dtype=str, keep_default_na=False)


def test_a_local_cluster_answers_as_the_command_line(programa, clientes, tmp_path):
    out = tmp_path / "limpo.csv"
    with cluster() as local, distributed.Client(local) as client:
        workers = client.run(os.getpid)
        assert len(workers) == 2 and os.getpid() not in workers.values()
        ddf = dd.read_csv(clientes, dtype=str, keep_default_na=False, blocksize=64 * 1024)
        assert ddf.npartitions >= 4
        limpo = validador.dask.colunas(ddf, "documento", adicionar=ADD)
        limpo.to_csv(out, single_file=True, index=False)
        # The partitions were checked on the workers, in their own processes.
        ran = client.run(lambda: "validador._validador" in sys.modules or "_validador" in sys.modules)
        assert any(ran.values())
        # The accessor's results come back from the workers whole.
        explained = validador.dask.explicar(ddf["documento"]).compute()
    ours = read(out)
    theirs = read(command_line(programa, clientes))
    assert list(ours.columns) == list(theirs.columns) == ["id", "documento", "nome", "resposta", *ADD]
    assert len(ours) == len(theirs) > 25000
    for (i, mine), (_, reference) in zip(ours.iterrows(), theirs.iterrows()):
        assert mine.tolist() == reference.tolist(), i
    # And exactly what pandas gives for the whole frame at once.
    whole = validador.explicar(read(clientes)["documento"])
    pd.testing.assert_frame_equal(explained.reset_index(drop=True), whole)


UPLOADED = textwrap.dedent(
    """
    import importlib.util, json, os, sys
    import distributed

    def main(package_zip, module, clientes):
        with distributed.LocalCluster(
            n_workers=2, processes=True, threads_per_worker=1, host="127.0.0.1",
            dashboard_address=None, worker_dashboard_address=None,
        ) as cluster, distributed.Client(cluster) as client:
            before = client.run(lambda: importlib.util.find_spec("validador") is not None)
            client.upload_file(module)
            client.upload_file(package_zip)
            where = client.run(lambda: __import__("validador").__file__)
            # The client takes the package from the same two files.
            sys.path[:0] = [package_zip, os.path.dirname(module)]
            import dask.dataframe as dd
            import validador.dask
            ddf = dd.read_csv(clientes, dtype=str, keep_default_na=False, blocksize=64 * 1024)
            rows = validador.dask.colunas(ddf, "documento").compute()
            print(json.dumps({"before": list(before.values()), "where": list(where.values()),
                              "local": validador.__file__, "resposta": rows["resposta"].astype(str).tolist()}))

    if __name__ == "__main__":
        main(*sys.argv[1:])
    """
)


def test_upload_file_gives_workers_the_package(clientes, tmp_path):
    # The module alone in a folder of its own, and the package's Python
    # files in a zip, as a user who has no package on the nodes sends them.
    module_dir = tmp_path / "module"
    module_dir.mkdir()
    module = module_dir / os.path.basename(validador._validador.__file__)
    module.write_bytes(open(validador._validador.__file__, "rb").read())
    package_zip = tmp_path / "validador.zip"
    package_dir = os.path.dirname(validador.__file__)
    with zipfile.ZipFile(package_zip, "w") as z:
        for name in sorted(os.listdir(package_dir)):
            if name.endswith((".py", ".pyi", ".typed")):
                z.write(os.path.join(package_dir, name), f"validador/{name}")
    script = tmp_path / "uploaded.py"
    script.write_text(UPLOADED)
    # Neither the script nor its workers can import the package otherwise.
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    done = subprocess.run([sys.executable, str(script), str(package_zip), str(module), str(clientes)],
                          capture_output=True, env=env, cwd=tmp_path, timeout=300, check=False)
    assert done.returncode == 0, done.stderr.decode()[-3000:]
    result = json.loads(done.stdout.decode().splitlines()[-1])
    assert result["before"] == [False, False]
    assert all(where.endswith("validador.zip/validador/__init__.py") for where in result["where"])
    assert result["local"] == f"{package_zip}/validador/__init__.py"
    expected = validador.verificar(read(clientes)["documento"]).astype(str).tolist()
    assert result["resposta"] == expected
