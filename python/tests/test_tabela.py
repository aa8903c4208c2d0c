# SPDX-License-Identifier: MIT
"""The shared table of texts (tests/data/texts.txt: thousands of every shape,
bytes as they stand) through the package, one text at a time and as a whole
column, against the command line's --json and --csv --add
motivo,reparo,formatado on the same texts, for every kind."""

from __future__ import annotations

import json
import pathlib
import subprocess

import pandas as pd
import pytest

import validador

TABLE = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data" / "texts.txt"
KIND_OPTIONS = {"auto": [], "cpf": ["--kind", "cpf"], "cnpj": ["--kind", "cnpj"]}


def unescaped(line: bytes) -> bytes:
    """A line's text: \\\\ a backslash, \\xHH any other byte."""
    out = bytearray()
    i = 0
    while i < len(line):
        if line[i : i + 1] != b"\\":
            out += line[i : i + 1]
            i += 1
        elif line[i + 1 : i + 2] == b"\\":
            out += b"\\"
            i += 2
        else:
            out.append(int(line[i + 2 : i + 4], 16))
            i += 4
    return bytes(out)


@pytest.fixture(scope="module")
def texts():
    lines = TABLE.read_bytes().split(b"\n")[:-1]
    table = [unescaped(line) for line in lines if not line.startswith(b"#")]
    assert len(table) > 3000
    return table


def run(programa, arguments, data):
    done = subprocess.run([programa, *arguments], input=data, capture_output=True, check=False)
    assert done.returncode in (0, 1) and done.stderr == b"", done.stderr.decode()
    return done.stdout


def quoted(text: bytes) -> bytes:
    return b'"' + text.replace(b'"', b'""') + b'"'


@pytest.mark.parametrize("kind", ["auto", "cpf", "cnpj"])
def test_the_table_as_json_says(programa, texts, kind):
    lines = b"".join(t + b"\n" for t in texts)
    objects = [json.loads(o) for o in run(programa, ["--json", "--encoding", "utf-8", *KIND_OPTIONS[kind]], lines).splitlines()]
    assert len(objects) == len(texts)
    column = validador.explicar(texts, kind=kind)
    for i, (text, o) in enumerate(zip(texts, objects)):
        e = validador.explicar(text, kind=kind)
        got = {"answer": e.answer, "kind": e.kind, "valid": e.valid, "reason": e.reason,
               "repair": e.repair, "leading_zeros": e.leading_zeros}
        want = {key: o.get(key) for key in got}
        assert got == want, text
        assert o.get("expected") == (None if kind == "auto" else kind.upper())
        # The column's answers are the one text's.
        assert [column[key][i] for key in ("answer", "kind", "reason", "repair", "formatted")] == [
            e.answer, e.kind, e.reason, e.repair, e.formatted], text


@pytest.mark.parametrize("kind", ["auto", "cpf", "cnpj"])
def test_the_table_as_csv_add_writes_it(programa, texts, kind):
    records = b"".join(quoted(t) + b"\n" for t in texts)
    out = run(programa, ["--csv", "--no-header", "--column", "1", "--encoding", "utf-8",
                         "--add", "motivo,reparo,formatado", *KIND_OPTIONS[kind]], records).split(b"\n")
    assert len(out) == len(texts) + 1
    as_bytes = validador.colunas(texts, kind=kind)
    as_series = validador.colunas(pd.Series([t.decode("utf-8", "surrogateescape") for t in texts]), kind=kind)
    for i, text in enumerate(texts):
        record = quoted(text) + b","
        assert out[i].startswith(record), out[i]
        theirs = [field.decode() for field in out[i][len(record):].split(b",")]
        ours = [as_bytes[column][i] for column in ("resposta", "motivo", "reparo", "formatado")]
        assert ours == theirs, text
        # As str, the bytes that are no UTF-8 escaped as a file read with
        # errors="surrogateescape" holds them.
        assert [as_series[c].iloc[i] for c in ("resposta", "motivo", "reparo", "formatado")] == theirs, text
