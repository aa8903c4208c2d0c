# SPDX-License-Identifier: MIT
"""The package's column functions on Dask collections.

Each partition is a pandas Series, checked in one call as
:func:`validador.explicar` checks a whole one, on the worker's own thread
(Dask spreads the partitions over the cores), so that the partitions'
answers together are those of pandas on the whole frame::

    import dask.dataframe as dd
    import validador.dask

    ddf = dd.read_csv("clientes-*.csv", dtype=str, keep_default_na=False)
    limpo = validador.dask.colunas(ddf, "cpf")      # --csv --add's columns added
    limpo.to_csv("limpo-*.csv", index=False)

The workers need the package: a Debian package on each node, or the module
and the package's Python files sent with ``Client.upload_file`` (the module
links the library in, and needs nothing else).
"""

from __future__ import annotations

from typing import Any, Iterable, Optional

import dask.dataframe as dd
import pandas as pd

from . import _columns


def _empty(column: dd.Series) -> pd.Series:
    return pd.Series([], dtype=object, name=column.name)


def verificar(column: dd.Series) -> dd.Series:
    """The answers' captions of a Dask Series, partition by partition."""
    meta = _columns.verificar(_empty(column))
    return column.map_partitions(_columns.verificar, 1, meta=meta)


def explicar(column: dd.Series, kind: Optional[str] = None) -> dd.DataFrame:
    """--json's keys for a Dask Series, as :func:`validador.explicar` gives them."""
    code = _columns.kind_for(kind, column.name)
    meta = _columns.explicar(_empty(column), code)
    return column.map_partitions(_columns.explicar, code, 1, meta=meta)


def _added(frame: pd.DataFrame, name: Any, kind: int, adicionar: tuple) -> pd.DataFrame:
    columns = _columns.colunas(frame[name], kind, adicionar, 1)
    return pd.concat([frame, columns], axis=1)


def colunas(
    frame: dd.DataFrame,
    coluna: Any,
    kind: Optional[str] = None,
    adicionar: Iterable[str] = ("motivo", "reparo", "formatado"),
) -> dd.DataFrame:
    """The frame with ``validador --csv --add``'s columns after its own:
    resposta, and those of ``adicionar`` (motivo, reparo, formatado), for the
    column ``coluna``. ``kind`` left out: the column's name says, as the
    command line reads a header."""
    adicionar = tuple(adicionar)
    code = _columns.kind_for(kind, coluna)
    meta = _added(frame._meta, coluna, code, adicionar)
    return frame.map_partitions(_added, coluna, code, adicionar, meta=meta)
