# SPDX-License-Identifier: MIT
"""Whole columns: every form a column comes in gives the one-text answers,
missing values stay missing, a Series keeps its index and name."""

from __future__ import annotations

import pickle
import sys
import threading
import time

import numpy as np
import pandas as pd
import pytest

import validador
from conftest import shaped_texts

TEXTS = shaped_texts(2000)


def one_by_one(texts, kind="auto"):
    return [validador.explicar(t, kind=kind) for t in texts]


FORMS = {
    "list": lambda texts: list(texts),
    "tuple": lambda texts: tuple(texts),
    "generator": lambda texts: (t for t in texts),
    "object array": lambda texts: np.array(texts, dtype=object),
    "str array": lambda texts: np.array(texts, dtype=str),
    "bytes array": lambda texts: np.array([t.encode() for t in texts], dtype=bytes),
    "object Series": lambda texts: pd.Series(texts, dtype=object),
    "string Series": lambda texts: pd.Series(texts, dtype="string"),
}


def plain(value):
    """A result's value as one text's: None for anything missing."""
    return None if value is None or value is pd.NA or (isinstance(value, float) and np.isnan(value)) else value


@pytest.mark.parametrize("form", FORMS)
@pytest.mark.parametrize("kind", ["auto", "cpf", "cnpj"])
def test_every_form_as_one_text_at_a_time(form, kind):
    # NumPy's fixed-width strings cannot end in NULs or hold texts apart
    # from their trailing spaces... they keep those: only NULs go.
    texts = TEXTS
    expected = one_by_one(texts, kind)
    column = FORMS[form](texts)
    answers = validador.verificar(FORMS[form](texts))
    explained = validador.explicar(column, kind=kind)
    if isinstance(explained, pd.DataFrame):
        explained = {name: explained[name].tolist() for name in explained.columns}
        answers = answers.tolist()
    assert [plain(a) for a in answers] == [e.answer for e in expected]
    for key in ("answer", "kind", "valid", "reason", "repair", "formatted", "leading_zeros"):
        assert [plain(v) for v in explained[key]] == [getattr(e, key) for e in expected], key


def test_missing_values_stay_missing_and_the_index_stays():
    index = pd.Index([10, 3, 7, 42, 5, 99], name="linha")
    s = pd.Series(["123.456.789-09", None, np.nan, pd.NA, "", "1234567890"], index=index, name="documento")
    answers = validador.verificar(s)
    assert answers.index.equals(index) and answers.name == "documento"
    assert answers.isna().tolist() == [False, True, True, True, False, False]
    assert answers.dropna().tolist() == ["CPF Verdadeiro", "Erro", "CPF Falso"]

    explained = validador.explicar(s)
    assert explained.index.equals(index)
    assert explained["valid"].dtype == "boolean"
    assert explained["valid"].isna().tolist() == [False, True, True, True, False, False]
    assert explained.loc[42].isna().all()
    assert explained.loc[5, "reason"] == "no-digits"
    assert explained.loc[99, "formatted"] == "012.345.678-90"
    pd.testing.assert_series_equal(s.validador.valido(), explained["valid"], check_names=False)

    # A string Series holds pd.NA.
    strings = pd.Series(["191", pd.NA], dtype="string", index=["a", "b"])
    assert validador.explicar(strings)["repair"].tolist() == ["00000000191", None]

    # Outside pandas, None and NaN are missing too.
    assert validador.verificar(["191", None, float("nan")]).tolist() == ["CPF Falso", None, None]


def test_numbers_are_read_as_str_writes_them():
    # What a CSV read without dtype=str gives: the zeros lost, the float's .0.
    s = pd.Series([1234567890, 5632729532.0, np.nan], name="cpf", dtype=object)
    explained = validador.explicar(s)
    assert explained["reason"].tolist()[:2] == ["too-few-digits", "decimal-part"]
    assert explained["formatted"].tolist() == ["012.345.678-90", "056.327.295-32", None]
    # A column of int64 or float64 as pandas reads one.
    assert validador.explicar(pd.Series([1234567890]))["repair"].tolist() == ["01234567890"]
    floats = validador.explicar(pd.Series([5632729532.0, np.nan]))
    assert floats["reason"].tolist()[0] == "decimal-part" and floats["answer"].isna().tolist() == [False, True]


def test_the_name_says_the_kind_as_a_header_does():
    numbers = ["11.222.333/0001-81", "191"]
    for name, kind in [("CPF do cliente", "cpf"), ("cnpj_fornecedor", "cnpj"), ("documento", "auto"),
                       ("CNPJ/CPF", "auto"), (None, "auto")]:
        s = pd.Series(numbers, name=name)
        expected = [validador.explicar(t, kind=kind).reason for t in numbers]
        assert [plain(r) for r in s.validador.explicar()["reason"]] == expected, name
        assert [plain(r) for r in validador.explicar(s)["reason"]] == expected, name
    # Said outright, the kind wins over the name.
    s = pd.Series(numbers, name="CPF")
    assert [plain(r) for r in s.validador.explicar(kind="auto")["reason"]] == [None, "too-few-digits"]


def test_csv_columns_as_the_command_line_writes_them():
    s = pd.Series(["123.456.789-09", "", None, "abc191"], name="doc", index=list("wxyz"))
    frame = s.validador.colunas()
    assert list(frame.columns) == ["resposta", "motivo", "reparo", "formatado"]
    assert frame.index.tolist() == list("wxyz")
    assert frame.loc["w"].tolist() == ["CPF Verdadeiro", "", "", "123.456.789-09"]
    assert frame.loc["x"].tolist() == ["Erro", "sem dígitos", "", ""]
    assert frame.loc["y"].isna().all()
    assert frame.loc["z"].tolist() == ["CPF Falso", "poucos dígitos", "", ""]
    assert list(validador.colunas(s, adicionar=["formatado"]).columns) == ["resposta", "formatado"]
    with pytest.raises(ValueError, match="adicionar"):
        validador.colunas(s, adicionar=["resposta"])


def test_results_travel_between_processes():
    s = pd.Series(TEXTS[:200], name="documento")
    for result in (s.validador.verificar(), s.validador.explicar(), s.validador.colunas()):
        copy = pickle.loads(pickle.dumps(result))
        assert copy.equals(result)


def test_the_batch_lets_other_threads_run():
    # While the extension checks a column, with the GIL released, another
    # thread goes on counting. That thread gives the GIL up after each step
    # and the interpreter never takes it from a thread (the switch interval
    # is longer than the test), so the count moves only where the main
    # thread lets it go: a call that held the GIL throughout would see the
    # same count before and after it.
    texts = np.array(shaped_texts(20000) * 50, dtype=object)
    count = [0]
    running = threading.Event()
    stop = threading.Event()

    def counter():
        running.set()
        while not stop.is_set():
            count[0] += 1
            time.sleep(0)

    previous = sys.getswitchinterval()
    sys.setswitchinterval(100)
    thread = threading.Thread(target=counter)
    thread.start()
    running.wait()
    try:
        before = count[0]
        validador._validador.verificar_lote(texts, (), 1)
        after = count[0]
    finally:
        stop.set()
        thread.join()
        sys.setswitchinterval(previous)
    assert after > before


def test_a_column_that_is_no_column_is_refused():
    with pytest.raises(TypeError):
        validador._validador.verificar_lote("123", (), 1)
    with pytest.raises(TypeError):
        validador._validador.verificar_lote(np.zeros((2, 2)), (), 1)
    with pytest.raises(ValueError):
        validador.verificar(np.array([["191"]], dtype=object))


def test_a_column_split_over_threads_gets_the_same_answers():
    # Parts of a few thousand texts each, their bounds falling inside the
    # validity bitmap's bytes, missing values among them.
    texts = shaped_texts(60000, seed=5)
    for i in range(3, len(texts), 7):
        texts[i] = None
    s = pd.Series(texts, dtype=object)
    alone = validador.explicar(s, threads=1)
    for threads in (2, 7, 13):
        pd.testing.assert_frame_equal(validador.explicar(s, threads=threads), alone)
        assert validador.verificar(s, threads=threads).equals(validador.verificar(s, threads=1))
    with pytest.raises(ValueError, match="threads"):
        validador.verificar(s, threads=0)
