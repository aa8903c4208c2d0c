# SPDX-License-Identifier: MIT
"""``series.validador``: the package's column functions as a pandas accessor.

Imported by the package only when pandas is importable.
"""

from __future__ import annotations

from typing import Iterable, Optional

import pandas as pd

from . import _columns


@pd.api.extensions.register_series_accessor("validador")
class ValidadorAccessor:
    """The rules on a Series of texts, keeping its index and its missing values.

    ``kind`` is ``"cpf"``, ``"cnpj"`` or ``"auto"``; left out, the Series'
    name says, as the command line reads a header: a name that holds CPF and
    not CNPJ (or the reverse) gives that kind. ``threads`` as for
    :func:`validador.verificar`.
    """

    def __init__(self, series: pd.Series) -> None:
        self._series = series

    def verificar(self, threads: Optional[int] = None) -> pd.Series:
        """The answers' captions, a categorical Series."""
        return _columns.verificar(self._series, threads)

    def valido(self, threads: Optional[int] = None) -> pd.Series:
        """Whether each text is a valid CPF or CNPJ (nullable boolean: missing stays missing)."""
        answers = self.verificar(threads)
        valid = answers.isin(["CPF Verdadeiro", "CNPJ Verdadeiro"]).astype("boolean")
        valid[answers.isna()] = pd.NA
        return valid

    def explicar(self, kind: Optional[str] = None, threads: Optional[int] = None) -> pd.DataFrame:
        """A DataFrame of --json's keys: answer, kind, valid, reason, repair, formatted, leading_zeros."""
        return _columns.explicar(self._series, _columns.kind_for(kind, self._series.name), threads)

    def colunas(
        self,
        kind: Optional[str] = None,
        adicionar: Iterable[str] = ("motivo", "reparo", "formatado"),
        threads: Optional[int] = None,
    ) -> pd.DataFrame:
        """The columns of ``validador --csv --add``: resposta, and motivo, reparo, formatado."""
        return _columns.colunas(
            self._series, _columns.kind_for(kind, self._series.name), tuple(adicionar), threads
        )
