# SPDX-License-Identifier: MIT
"""The package's columns against the command line's on the same texts:
``--csv --add motivo,reparo,formatado`` and ``--json``, for every kind the
command line takes."""

from __future__ import annotations

import csv
import io
import subprocess

import pandas as pd
import pytest

import validador
from conftest import program_options, run_json, shaped_texts

TEXTS = [t for t in shaped_texts(5000, seed=7) if "\n" not in t and "\r" not in t]


def kinds(programa):
    return ["auto", "cpf", "cnpj"] if "--kind" in program_options(programa) else ["auto"]


def kind_options(kind):
    return [] if kind == "auto" else ["--kind", kind]


def csv_of(texts):
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(["documento"])
    writer.writerows([t] for t in texts)
    return out.getvalue().encode()


@pytest.mark.parametrize("kind", ["auto", "cpf", "cnpj"])
def test_csv_add_as_the_command_line_writes_it(programa, kind):
    if kind not in kinds(programa):
        pytest.skip("this command line has no --kind")
    done = subprocess.run(
        [programa, "--csv", "--column", "documento", *kind_options(kind), "--delimiter", ",",
         "--add", "motivo,reparo,formatado"],
        input=csv_of(TEXTS), capture_output=True, check=False)
    assert done.returncode in (0, 1), done.stderr.decode()
    theirs = pd.read_csv(io.BytesIO(done.stdout), dtype=str, keep_default_na=False)
    ours = validador.colunas(pd.Series(TEXTS, name="documento"), kind=kind)
    assert theirs["documento"].tolist() == TEXTS
    for column in ("resposta", "motivo", "reparo", "formatado"):
        assert ours[column].astype(str).tolist() == theirs[column].tolist(), column


@pytest.mark.parametrize("kind", ["auto", "cpf", "cnpj"])
def test_json_as_the_command_line_writes_it(programa, kind):
    if kind not in kinds(programa):
        pytest.skip("this command line has no --kind")
    objects = run_json(programa, TEXTS, *kind_options(kind))
    ours = validador.explicar(pd.Series(TEXTS), kind=kind)
    assert len(objects) == len(ours)
    for (_, row), o in zip(ours.iterrows(), objects):
        got = {key: (None if pd.isna(row[key]) else row[key]) for key in ("answer", "kind", "reason", "repair", "leading_zeros")}
        want = {key: o.get(key) for key in got}
        assert got == want and bool(row["valid"]) == o["valid"], o["text"]
