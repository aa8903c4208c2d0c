# SPDX-License-Identifier: MIT
"""The Python package on a pandas Series of the bulk mix, against Debian's
python3-stdnum applied to the same Series and against the command line's
--json on the same lines; four threads on four columns against one thread
on the four in turn; memory per text. For scripts/python-bench.sh:

    python3 columns_bench.py LINES_FILE VALIDADOR_PROGRAM [RUNS]
"""

from __future__ import annotations

import gc
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import numpy as np
import pandas as pd

import validador


def timed(function, runs):
    """The median time of a call, the freeing of what it gave back left out."""
    times = []
    for _ in range(runs):
        gc.collect()
        start = time.perf_counter()
        result = function()
        times.append(time.perf_counter() - start)
        del result
    return statistics.median(times)


def rss_kib():
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def stdnum_is_valid():
    from stdnum.br import cnpj, cpf

    return lambda text: cpf.is_valid(text) or cnpj.is_valid(text)


def main():
    lines_file, program = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    with open(lines_file, encoding="utf-8", errors="surrogateescape") as f:
        texts = f.read().splitlines()
    n = len(texts)
    series = pd.Series(texts, dtype=object, name="documento")
    rows = []

    explain = timed(lambda: validador.explicar(series, kind="auto"), runs)
    explain_one = timed(lambda: validador.explicar(series, kind="auto", threads=1), runs)
    verify = timed(lambda: validador.verificar(series), runs)
    columns = timed(lambda: validador.colunas(series, kind="auto"), runs)

    is_valid = stdnum_is_valid()
    start = time.perf_counter()
    valid = series.apply(is_valid)
    stdnum = time.perf_counter() - start
    del valid

    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "json")

        def command_line():
            with open(lines_file, "rb") as source, open(out, "wb") as sink:
                subprocess.run([program, "--json"], stdin=source, stdout=sink, check=False)

        json_time = timed(command_line, runs)

    rows.append(("validador.explicar(Series), every text explained", explain, "the checks on every core"))
    rows.append(("validador.explicar(Series, threads=1)", explain_one, "the checks on the calling thread"))
    rows.append(("validador.verificar(Series), the captions", verify, ""))
    rows.append(("validador.colunas(Series), --csv --add's columns", columns, ""))
    rows.append(("stdnum: Series.apply(cpf.is_valid or cnpj.is_valid)", stdnum, f"{stdnum / explain:.0f}x explicar's time (aim: at least 100x)"))
    rows.append(("validador --json < file > file (all threads)", json_time, f"explicar is {explain / json_time:.2f}x its time (aim: at most 3x)"))

    # Memory: what the explanation keeps, and what the call needs at its peak.
    gc.collect()
    before = rss_kib()
    kept = validador.explicar(series, kind="auto")
    after = rss_kib()
    result_bytes = kept.memory_usage(deep=True).sum()
    del kept

    # Four columns: one thread on the four in turn, four threads one each,
    # each call on its own thread only (threads=1), so that what runs at
    # once is what the GIL lets go.
    four = [series.copy() for _ in range(4)]
    # The same texts as a NumPy array of bytes: a buffer of fixed-width
    # fields that the extension lays out with the GIL let go, where a Series'
    # str objects must be read with it held.
    four_bytes = [np.array([t.encode("utf-8", "surrogateescape") for t in texts], dtype=bytes)
                  for _ in range(4)]

    def in_turn(function, columns):
        for column in columns:
            function(column, threads=1)

    def in_threads(function, columns):
        threads = [threading.Thread(target=function, args=(column,), kwargs={"threads": 1}) for column in columns]
        for t in threads:
            t.start()
        for t in threads:
            t.join()

    gil = []
    for name, function, columns in (
        ("verificar(Series)", validador.verificar, four),
        ("explicar(Series)", validador.explicar, four),
        ("verificar(bytes array)", validador.verificar, four_bytes),
    ):
        one = timed(lambda: in_turn(function, columns), runs)
        many = timed(lambda: in_threads(function, columns), runs)
        gil.append((name, one, many))

    print(f"\n{n:,} texts of the bulk mix, {validador.kernel()} kernel, median of {runs} runs "
          f"(stdnum once), {os.cpu_count()} processors\n")
    print("| what | seconds | per text | note |")
    print("| --- | ---: | ---: | --- |")
    for name, seconds, note in rows:
        print(f"| {name} | {seconds:.3f} | {seconds / n * 1e9:.0f} ns | {note} |")
    print(f"\nMemory: the explanation's DataFrame holds {result_bytes / n:.0f} bytes a text "
          f"(pandas' deep memory_usage); the process grew by {(after - before) * 1024 / n:.0f} bytes a text "
          f"to make and keep it; the Series of texts itself is {series.memory_usage(deep=True) / n:.0f} bytes a text.\n")
    print("| four columns of the same texts, threads=1 | one thread, in turn (s) | four threads, one each (s) | speed-up |")
    print("| --- | ---: | ---: | ---: |")
    for name, one, many in gil:
        print(f"| validador.{name} | {one:.3f} | {many:.3f} | {one / many:.2f}x |")


if __name__ == "__main__":
    main()
