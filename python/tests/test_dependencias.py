# SPDX-License-Identifier: MIT
"""NumPy and pandas are optional: without pandas there is no accessor and
columns give NumPy arrays; without either, lists. Each case in a fresh
interpreter where the modules cannot be imported."""

from __future__ import annotations

import json
import os
import subprocess
import sys

import pandas as pd

import validador

SCRIPT = """
import json, sys
for name in sys.argv[1:]:
    sys.modules[name] = None          # import fails, as if not installed
import validador
answers = validador.verificar(["191", None, "123.456.789-09"])
explained = validador.explicar(["1234567890", None])
columns = validador.colunas(["1234567890", None])
print(json.dumps({
    "answers": [type(answers).__name__, list(answers)],
    "formatted": [type(explained["formatted"]).__name__, list(explained["formatted"])],
    "valid": [bool(v) for v in explained["valid"]],
    "formatado": list(columns["formatado"]),
    "one": validador.explicar("191", kind="cnpj").formatted,
    "pandas": "pandas" in sys.modules and sys.modules["pandas"] is not None,
}))
"""


def run_without(*modules):
    done = subprocess.run([sys.executable, "-c", SCRIPT, *modules], capture_output=True,
                          text=True, env=dict(os.environ), check=False)
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


def test_without_numpy_or_pandas_columns_are_lists():
    got = run_without("numpy", "pandas")
    assert got["answers"] == ["list", ["CPF Falso", None, "CPF Verdadeiro"]]
    assert got["formatted"] == ["list", ["012.345.678-90", None]]
    assert got["valid"] == [False, False]
    assert got["formatado"] == ["012.345.678-90", None]
    assert got["one"] == "00.000.000/0001-91"
    assert not got["pandas"]


def test_without_pandas_columns_are_numpy_arrays():
    got = run_without("pandas")
    assert got["answers"] == ["ndarray", ["CPF Falso", None, "CPF Verdadeiro"]]
    assert got["formatted"] == ["ndarray", ["012.345.678-90", None]]
    assert got["formatado"] == ["012.345.678-90", None]
    assert not got["pandas"]


def test_the_accessor_is_there_with_pandas():
    assert isinstance(pd.Series(["191"]).validador.verificar(), pd.Series)
    assert validador.__version__ == validador._validador.VERSION
