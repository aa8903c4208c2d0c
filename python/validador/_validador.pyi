# SPDX-License-Identifier: MIT
# The extension module: the C library inside Python. Use the package.
from typing import Any, Optional, Sequence, Tuple, Union

CAPTIONS: Tuple[str, str, str, str, str]
KINDS: Tuple[None, str, str]
REASON_CODES: Tuple[Optional[str], ...]
REASON_WORDS: Tuple[str, ...]
MISSING: int
NUMBER_WIDTH: int
FORMATTED_WIDTH: int
VERSION: str
KERNEL: str

def verificar(texto: Union[str, bytes], /) -> str: ...
def explicar(
    texto: Union[str, bytes], kind: int, /
) -> Tuple[str, Optional[str], bool, Optional[str], Optional[str], Optional[str], Optional[str], bool, str]: ...
def verificar_lote(textos: Any, missing: Tuple[Any, ...], threads: int, /) -> bytes: ...
def explicar_lote(
    textos: Any, kind: int, missing: Tuple[Any, ...], fields: str, threads: int, targets: Any = ..., /
) -> Tuple[Optional[bytes], Optional[bytes], Optional[bytes], Optional[bytes], Optional[bytes], Optional[bytes]]: ...
def campos(buffer: bytes, width: int, empty: Any, answers: bytes, /) -> list: ...
