# SPDX-License-Identifier: MIT
from typing import Any, Dict, Iterable, List, NamedTuple, Optional, Sequence, Tuple, Union, overload

import numpy
import pandas

__version__: str
CAPTIONS: Tuple[str, str, str, str, str]
KINDS: Tuple[str, str, str]

Text = Union[str, bytes]
Kind = Optional[str]  # "auto", "cpf", "cnpj"; None: a Series' name says
Column = Union[Sequence[Optional[Text]], numpy.ndarray, Iterable[Optional[Text]]]

class Explicacao(NamedTuple):
    answer: str
    kind: Optional[str]
    valid: bool
    reason: Optional[str]
    repair: Optional[str]
    formatted: Optional[str]
    leading_zeros: Optional[str]
    alphanumeric: bool
    motivo: str

def kind_code(kind: str) -> int: ...
def kernel() -> str: ...
@overload
def verificar(textos: Text) -> str: ...
@overload
def verificar(textos: pandas.Series, threads: Optional[int] = ...) -> pandas.Series: ...
@overload
def verificar(textos: Column, threads: Optional[int] = ...) -> Union[numpy.ndarray, List[Optional[str]]]: ...
@overload
def explicar(textos: Text, kind: Kind = ...) -> Explicacao: ...
@overload
def explicar(textos: pandas.Series, kind: Kind = ..., threads: Optional[int] = ...) -> pandas.DataFrame: ...
@overload
def explicar(textos: Column, kind: Kind = ..., threads: Optional[int] = ...) -> Dict[str, Any]: ...
@overload
def colunas(
    textos: pandas.Series, kind: Kind = ..., adicionar: Iterable[str] = ..., threads: Optional[int] = ...
) -> pandas.DataFrame: ...
@overload
def colunas(
    textos: Column, kind: Kind = ..., adicionar: Iterable[str] = ..., threads: Optional[int] = ...
) -> Dict[str, Any]: ...
