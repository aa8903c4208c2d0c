# SPDX-License-Identifier: MIT
"""Whole columns through the C library's batches: what goes in, what comes out.

Each function hands the column to the extension in one call, which copies
the texts into the library's layout and checks them with the GIL released,
and returns its bytes: one code a text for the answers and the reasons, and
fixed-width fields for the numbers. NumPy and pandas, when there, make
arrays, categoricals and Series of them without a Python loop.
"""

from __future__ import annotations

import os
import unicodedata
from typing import Any, Optional, Tuple

try:
    from . import _validador
except ImportError:
    import _validador  # type: ignore[no-redef]

try:
    import numpy as np
except ImportError:  # pragma: no cover - NumPy is optional
    np = None  # type: ignore[assignment]

try:
    import pandas as pd
except ImportError:  # pragma: no cover - pandas is optional
    pd = None  # type: ignore[assignment]

MISSING = _validador.MISSING
NUMBER_WIDTH = _validador.NUMBER_WIDTH
FORMATTED_WIDTH = _validador.FORMATTED_WIDTH
CAPTIONS = _validador.CAPTIONS
KINDS = ("CPF", "CNPJ")
# The reasons' codes and words in the order of the library's codes; the
# first, no reason, is None in --json and empty in --csv --add.
REASON_CODES = _validador.REASON_CODES
REASON_WORDS = _validador.REASON_WORDS

# Besides None and NaN, which the extension knows.
if pd is not None:
    _missing: Tuple[Any, ...] = (pd.NA, pd.NaT)
else:
    _missing = ()

KIND_OF_ANSWER = (None, "CPF", "CPF", "CNPJ", "CNPJ")


def kind_of_name(name: Any) -> int:
    """A column's kind from its name, as the command line reads a header:
    one that names one kind only (CPF and not CNPJ, or the reverse, case and
    accents folded) gives that kind; any other leaves it open (auto)."""
    if not isinstance(name, str):
        return 0
    folded = unicodedata.normalize("NFKD", name).encode("ascii", "ignore").decode().upper()
    cpf, cnpj = "CPF" in folded, "CNPJ" in folded
    if cpf and not cnpj:
        return 1
    if cnpj and not cpf:
        return 2
    return 0


def kind_for(kind: Optional[str], name: Any) -> int:
    """``None``: the column's name says, as a header does; else ``kind``."""
    if kind is None:
        return kind_of_name(name)
    from . import kind_code

    return kind_code(kind)


def _is_series(textos: Any) -> bool:
    return pd is not None and isinstance(textos, pd.Series)


def _values(textos: Any) -> Any:
    """What the extension takes: a list or tuple, or a one-dimensional
    contiguous NumPy array of objects, str or bytes."""
    if _is_series(textos):
        if textos.dtype == object or isinstance(textos.dtype, pd.StringDtype):
            return np.ascontiguousarray(textos.to_numpy(dtype=object))
        # Numbers as str() writes them (1234567890.0 keeps its decimal part),
        # NaN missing.
        return np.ascontiguousarray(textos.astype(object).to_numpy())
    if np is not None and isinstance(textos, np.ndarray):
        if textos.ndim != 1:
            raise ValueError("textos must be one-dimensional")
        if textos.dtype.kind in "OUS":
            return np.ascontiguousarray(textos)
        return textos.astype(object)
    if isinstance(textos, (list, tuple)):
        return textos
    return list(textos)


def _codes(buffer: bytes) -> Any:
    return np.frombuffer(buffer, dtype=np.uint8)


def _table(values: Any, fill: Any, dtype: Any) -> Any:
    """A lookup table of 256 entries, the library's codes in order, then
    `fill` (the missing code among them)."""
    table = np.full(256, fill, dtype=dtype)
    table[: len(values)] = values
    return table


if np is not None:
    _caption_objects = _table(CAPTIONS, None, object)
    _kind_objects = _table(KIND_OF_ANSWER, None, object)
    _reason_objects = _table(REASON_CODES, None, object)
    _valid_of_answer = _table([False, True, False, True, False], False, bool)
    # Codes of categoricals: the answer's own, its kind's, the reason's
    # (no reason is missing, as --json's null), -1 for missing.
    _caption_codes = _table(range(len(CAPTIONS)), -1, np.int8)
    _kind_codes = _table([-1, 0, 0, 1, 1], -1, np.int8)
    _reason_codes = _table(range(-1, len(REASON_CODES) - 1), -1, np.int8)
    _word_codes = _table(range(len(REASON_WORDS)), -1, np.int8)

if pd is not None:
    CAPTION_DTYPE = pd.CategoricalDtype(list(CAPTIONS))
    KIND_DTYPE = pd.CategoricalDtype(list(KINDS))
    REASON_DTYPE = pd.CategoricalDtype(list(REASON_CODES[1:]))
    WORDS_DTYPE = pd.CategoricalDtype(list(REASON_WORDS))


def _categorical(codes: Any, dtype: Any, index: Any, name: Any) -> Any:
    return pd.Series(pd.Categorical.from_codes(codes, dtype=dtype), index=index, name=name)


def _fields(buffer: bytes, width: int, empty: Any, answers: bytes) -> Any:
    """Fixed-width fields as a list of str, `empty` where blank, None where
    missing: the columns' numbers without NumPy."""
    return _validador.campos(buffer, width, empty, answers)


def _explained(values: Any, kind: int, fields: str, threads: Optional[int], empty: Any) -> Any:
    """The extension's batch; with NumPy, the repairs, formatted numbers and
    leading zeros (those of `fields`) also as arrays of str, filled part by
    part while the other parts are checked. The bytes, then the arrays."""
    if np is None:
        return _validador.explicar_lote(values, kind, _missing, fields, threads_for(threads)), (None,) * 3
    n = len(values)
    arrays = tuple(np.empty(n, dtype=object) if letter in fields else None for letter in "pfz")
    result = _validador.explicar_lote(
        values, kind, _missing, fields, threads_for(threads), (*arrays, empty, values)
    )
    return result, arrays


def threads_for(threads: Optional[int]) -> int:
    """None: as many threads as the processor has (the extension gives a
    short column fewer); else that many, at least one."""
    if threads is None:
        return os.cpu_count() or 1
    if threads < 1:
        raise ValueError("threads must be at least 1")
    return threads


def verificar(textos: Any, threads: Optional[int] = None) -> Any:
    values = _values(textos)
    answers = _validador.verificar_lote(values, _missing, threads_for(threads))
    if _is_series(textos):
        return _categorical(_caption_codes[_codes(answers)], CAPTION_DTYPE, textos.index, textos.name)
    if np is not None:
        return _caption_objects[_codes(answers)]
    return [CAPTIONS[a] if a != MISSING else None for a in answers]


EXPLANATION_COLUMNS = ("answer", "kind", "valid", "reason", "repair", "formatted", "leading_zeros")


def explicar(textos: Any, kind: int, threads: Optional[int] = None) -> Any:
    values = _values(textos)
    (answers, reasons, _, repairs, formatted, zeros), (repair_column, formatted_column, zeros_column) = (
        _explained(values, kind, "rmpfz", threads, None)
    )
    if np is None:
        rows = [
            (
                CAPTIONS[a] if a != MISSING else None,
                KIND_OF_ANSWER[a] if a != MISSING else None,
                a in (1, 3),
                REASON_CODES[m] if m != MISSING else None,
            )
            for a, m in zip(answers, reasons)
        ]
        columns = dict(zip(EXPLANATION_COLUMNS[:4], (list(c) for c in zip(*rows)))) if rows else {
            name: [] for name in EXPLANATION_COLUMNS[:4]
        }
        columns["repair"] = _fields(repairs, NUMBER_WIDTH, None, answers)
        columns["formatted"] = _fields(formatted, FORMATTED_WIDTH, None, answers)
        columns["leading_zeros"] = _fields(zeros, NUMBER_WIDTH, None, answers)
        return columns
    a = _codes(answers)
    m = _codes(reasons)
    if _is_series(textos):
        index = textos.index
        valid = pd.arrays.BooleanArray(_valid_of_answer[a], a == MISSING)
        return pd.DataFrame(
            {
                "answer": pd.Categorical.from_codes(_caption_codes[a], dtype=CAPTION_DTYPE),
                "kind": pd.Categorical.from_codes(_kind_codes[a], dtype=KIND_DTYPE),
                "valid": valid,
                "reason": pd.Categorical.from_codes(_reason_codes[m], dtype=REASON_DTYPE),
                "repair": repair_column,
                "formatted": formatted_column,
                "leading_zeros": zeros_column,
            },
            index=index,
            copy=False,
        )
    return {
        "answer": _caption_objects[a],
        "kind": _kind_objects[a],
        "valid": _valid_of_answer[a],
        "reason": _reason_objects[m],
        "repair": repair_column,
        "formatted": formatted_column,
        "leading_zeros": zeros_column,
    }


ADDED_COLUMNS = ("motivo", "reparo", "formatado")


def colunas(textos: Any, kind: int, adicionar: Tuple[str, ...], threads: Optional[int] = None) -> Any:
    unknown = [name for name in adicionar if name not in ADDED_COLUMNS]
    if unknown:
        raise ValueError(f"adicionar takes motivo, reparo and formatado, not {unknown[0]!r}")
    fields = "r" + ("m" if "motivo" in adicionar else "")
    fields += ("p" if "reparo" in adicionar else "") + ("f" if "formatado" in adicionar else "")
    values = _values(textos)
    (answers, reasons, _, repairs, formatted, _), (repair_column, formatted_column, _) = _explained(
        values, kind, fields, threads, ""
    )
    if np is None:
        columns = {"resposta": [CAPTIONS[a] if a != MISSING else None for a in answers]}
        if reasons is not None:
            columns["motivo"] = [REASON_WORDS[m] if m != MISSING else None for m in reasons]
        if repairs is not None:
            columns["reparo"] = _fields(repairs, NUMBER_WIDTH, "", answers)
        if formatted is not None:
            columns["formatado"] = _fields(formatted, FORMATTED_WIDTH, "", answers)
        return columns
    a = _codes(answers)
    series = _is_series(textos)
    columns = {}
    if series:
        columns["resposta"] = pd.Categorical.from_codes(_caption_codes[a], dtype=CAPTION_DTYPE)
    else:
        columns["resposta"] = _caption_objects[a]
    for name in adicionar:
        if name == "motivo":
            if series:
                column = pd.Categorical.from_codes(_word_codes[_codes(reasons)], dtype=WORDS_DTYPE)
            else:
                column = _table(REASON_WORDS, None, object)[_codes(reasons)]
        else:
            column = repair_column if name == "reparo" else formatted_column
        columns[name] = column
    if series:
        return pd.DataFrame(columns, index=textos.index, copy=False)
    return columns
