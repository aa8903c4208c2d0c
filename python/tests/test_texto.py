# SPDX-License-Identifier: MIT
"""One text: verificar and explicar, against the command line's --json."""

from __future__ import annotations

import pickle

import pytest

import validador
from conftest import run_json, shaped_texts


def test_captions_are_the_windows():
    assert validador.verificar("123.456.789-09") == "CPF Verdadeiro"
    assert validador.verificar("12.ABC.345/01DE-35") == "CNPJ Verdadeiro"
    assert validador.verificar("12.ABC.345/01DE-36") == "CNPJ Falso"
    assert validador.verificar("123.456.789-00") == "CPF Falso"
    assert validador.verificar("abc") == "Erro"
    assert validador.verificar("") == "Erro"
    # Bytes are the texts' bytes, in any encoding that keeps ASCII.
    assert validador.verificar("CPF nº 123.456.789-09".encode("cp1252")) == "CPF Verdadeiro"


def test_explanation_of_lost_zeros():
    e = validador.explicar("1234567890")
    assert e == validador.Explicacao(
        answer="CPF Falso",
        kind="CPF",
        valid=False,
        reason="too-few-digits",
        repair="01234567890",
        formatted="012.345.678-90",
        leading_zeros="01234567890",
        alphanumeric=False,
        motivo="poucos dígitos",
    )
    # Travels between processes, as a Dask result must.
    assert pickle.loads(pickle.dumps(e)) == e


@pytest.mark.parametrize(
    "text, kind, reason, formatted",
    [
        ("191", "auto", "too-few-digits", "000.000.001-91"),
        ("191", "cnpj", "too-few-digits", "00.000.000/0001-91"),
        ("11.222.333/0001-81", "cpf", "other-kind", None),
        ("11.222.333/0001-81", "cnpj", None, "11.222.333/0001-81"),
        ("5632729532.0", "auto", "decimal-part", "056.327.295-32"),
        ("h60kvj50ce9u40", "auto", "lower-case", "H6.0KV.J50/CE9U-40"),
        ("1,12223E+13", "auto", "scientific-notation", None),
    ],
)
def test_the_columns_kind(text, kind, reason, formatted):
    e = validador.explicar(text, kind=kind)
    assert (e.reason, e.formatted) == (reason, formatted)
    # The answer never depends on the kind.
    assert e.answer == validador.verificar(text)


def test_wrong_arguments_say_why():
    with pytest.raises(ValueError, match="kind"):
        validador.explicar("191", kind="rg")
    with pytest.raises(TypeError, match="str or bytes"):
        validador._validador.verificar(191)


def test_every_shape_as_json_says(programa):
    texts = [t for t in shaped_texts(3000) if "\n" not in t]
    objects = run_json(programa, texts)
    assert len(objects) == len(texts)
    for text, o in zip(texts, objects):
        e = validador.explicar(text, kind="auto")
        assert o["text"] == text
        got = {"answer": e.answer, "kind": e.kind, "valid": e.valid, "reason": e.reason}
        assert got == {k: o[k] for k in got}, text
        assert e.repair == o.get("repair"), text
        assert e.leading_zeros == o.get("leading_zeros"), text
