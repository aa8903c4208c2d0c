# SPDX-License-Identifier: MIT
"""For information: the command line's cleaning columns added to a CSV file
by a local Dask cluster of 1, 2 and 4 worker processes, against the command
line itself on as many cores (both under taskset). For
scripts/python-bench.sh:

    python3 dask_bench.py CSV_FILE VALIDADOR_PROGRAM SCRATCH [WORKERS...]
"""

from __future__ import annotations

import os
import statistics
import subprocess
import sys
import time

RUN = r"""
import sys, time
import distributed, dask.dataframe as dd
import validador.dask

def main(csv, workers, out):
    start = time.perf_counter()
    with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                                  host="127.0.0.1", dashboard_address=None,
                                  worker_dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        started = time.perf_counter()
        ddf = dd.read_csv(csv, dtype=str, keep_default_na=False, blocksize=16 * 1024 * 1024)
        validador.dask.colunas(ddf, "documento").to_csv(out + "/parte-*.csv", index=False)
        done = time.perf_counter()
    print(done - started, done - start)

if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3])
"""


def cores(k):
    return ["taskset", "-c", f"0-{k - 1}"]


def main():
    csv, program, scratch = sys.argv[1:4]
    workers = [int(w) for w in sys.argv[4:]] or [1, 2, 4]
    script = os.path.join(scratch, "dask_run.py")
    with open(script, "w") as f:
        f.write(RUN)
    lines = sum(1 for _ in open(csv, "rb")) - 1
    rows = []
    for k in workers:
        out = os.path.join(scratch, f"dask-{k}")
        os.makedirs(out, exist_ok=True)
        cli, dask, whole = [], [], []
        for _ in range(3):
            start = time.perf_counter()
            with open(os.path.join(scratch, "cli.csv"), "wb") as sink:
                subprocess.run([*cores(k), program, "--csv", csv, "--column", "documento",
                                "--add", "motivo,reparo,formatado"], stdout=sink, check=False)
            cli.append(time.perf_counter() - start)
            os.remove(os.path.join(scratch, "cli.csv"))
            done = subprocess.run([*cores(k), sys.executable, script, csv, str(k), out],
                                  capture_output=True, text=True, check=True)
            work, total = (float(x) for x in done.stdout.split())
            dask.append(work)
            whole.append(total)
            for name in os.listdir(out):
                os.remove(os.path.join(out, name))
        rows.append((k, statistics.median(cli), statistics.median(dask), statistics.median(whole)))
    print(f"\n{lines:,} lines as a one-column CSV, medians of 3 runs, for information\n")
    print("| cores | validador --csv --add (s) | Dask, read to written (s) | with the cluster's start and end (s) | Dask / command line |")
    print("| ---: | ---: | ---: | ---: | ---: |")
    for k, cli, dask, whole in rows:
        print(f"| {k} | {cli:.2f} | {dask:.2f} | {whole:.2f} | {dask / cli:.1f}x |")


if __name__ == "__main__":
    main()
