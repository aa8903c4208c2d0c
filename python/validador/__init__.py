# SPDX-License-Identifier: MIT
"""The rules of the Brazilian CPF and CNPJ, as the Validador program has them.

One text::

    >>> import validador
    >>> validador.verificar("123.456.789-09")
    'CPF Verdadeiro'
    >>> validador.explicar("1234567890").formatted
    '012.345.678-90'

A whole column in one call, the checks running with the GIL released: a list
or any sequence of texts, a NumPy array of objects, ``str`` or ``bytes``, or a
pandas ``Series`` (object or ``string`` dtype). Missing values (``None``,
``NaN``, ``pd.NA``) stay missing; a Series keeps its index::

    >>> validador.verificar(df["cpf"])             # a Series of captions
    >>> validador.explicar(df["cpf"], kind="cpf")  # a DataFrame, --json's keys
    >>> df["cpf"].validador.colunas()              # --csv --add's columns

The answers are the window's and the command line's, the explanations those
of ``validador --json`` and ``validador --csv --add motivo,reparo,formatado``.
NumPy and pandas are optional; without NumPy a column's results are lists.
"""

from __future__ import annotations

from typing import Any, Iterable, NamedTuple, Optional, Union

try:
    from . import _validador
except ImportError:
    # Shipped to a Dask worker with Client.upload_file: the module lies
    # beside the package's zip, not inside it.
    import _validador  # type: ignore[no-redef]

__all__ = [
    "Explicacao",
    "KINDS",
    "CAPTIONS",
    "explicar",
    "colunas",
    "kernel",
    "verificar",
    "__version__",
]

__version__: str = _validador.VERSION

#: The five captions, as the window's box and ``validador --check`` give them.
CAPTIONS: tuple = _validador.CAPTIONS
#: The kinds a column may hold, as the command line's ``--kind`` takes them.
KINDS: tuple = ("auto", "cpf", "cnpj")

Text = Union[str, bytes]


class Explicacao(NamedTuple):
    """Everything ``validador --json`` says about one text, and the mask form.

    ``answer`` is the caption (``"CPF Verdadeiro"``...), ``kind`` ``"CPF"``,
    ``"CNPJ"`` or ``None`` (no digit), ``valid`` whether the caption says
    Verdadeiro, ``reason`` the reason's code (``"check-digits"``...) or
    ``None``, ``repair`` the number the text's own shape says it stands for,
    ``formatted`` the cleaned number in its mask (``formatado``),
    ``leading_zeros`` the digits padded with the zeros a spreadsheet dropped,
    ``alphanumeric`` whether the alphanumeric-CNPJ rule decided, and
    ``motivo`` the reason in the command line's Portuguese words.
    """

    answer: str
    kind: Optional[str]
    valid: bool
    reason: Optional[str]
    repair: Optional[str]
    formatted: Optional[str]
    leading_zeros: Optional[str]
    alphanumeric: bool
    motivo: str


def kind_code(kind: str) -> int:
    """The C library's code for a column's kind: ``"auto"``, ``"cpf"`` or ``"cnpj"``."""
    try:
        return KINDS.index(kind.lower())
    except (AttributeError, ValueError):
        raise ValueError(f"kind must be 'auto', 'cpf' or 'cnpj', not {kind!r}") from None


def kernel() -> str:
    """The name of the kernel the checks run on: ``"ssse3"`` or ``"scalar"``."""
    return _validador.KERNEL


def _is_text(value: Any) -> bool:
    return isinstance(value, (str, bytes))


def verificar(textos: Any, threads: Optional[int] = None) -> Any:
    """The answer's caption for a text, or for each text of a column.

    A ``str`` (or ``bytes``, UTF-8 or any encoding that keeps ASCII) gives a
    ``str``: ``"Erro"``, ``"CPF Verdadeiro"``, ``"CPF Falso"``,
    ``"CNPJ Verdadeiro"`` or ``"CNPJ Falso"``. A pandas ``Series`` gives a
    ``Series`` of those (categorical) with the same index; any other column
    a NumPy array of objects (a list without NumPy). Missing values stay
    missing. Raises ``TypeError`` for a value that is no text.

    A column is checked on ``threads`` threads at once, the GIL released
    (left out: as many as the processor has, fewer for a short column;
    ``threads=1`` keeps to the calling thread, for programs that run
    threads of their own).
    """
    if _is_text(textos):
        return _validador.verificar(textos)
    from . import _columns

    return _columns.verificar(textos, threads)


def explicar(textos: Any, kind: Optional[str] = None, threads: Optional[int] = None) -> Any:
    """The explanation of a text, or of each text of a column.

    ``kind`` says what the column holds, as the command line's ``--kind``:
    ``"cpf"`` or ``"cnpj"`` make repairs only to that kind's length and call a
    valid number of the other kind ``other-kind``; ``"auto"`` takes either.
    Left out, a Series' name says, as the command line reads a header (one
    that names CPF and not CNPJ, or the reverse); for anything else, auto.
    A text gives an :class:`Explicacao`. A pandas ``Series`` gives a
    ``DataFrame`` with the same index and the columns ``answer``, ``kind``,
    ``valid``, ``reason``, ``repair``, ``formatted``, ``leading_zeros``; any
    other column a ``dict`` of NumPy arrays under those keys. ``threads`` as
    for :func:`verificar`.
    """
    if _is_text(textos):
        return Explicacao._make(_validador.explicar(textos, kind_code(kind or "auto")))
    from . import _columns

    return _columns.explicar(textos, _columns.kind_for(kind, getattr(textos, "name", None)), threads)


def colunas(
    textos: Any,
    kind: Optional[str] = None,
    adicionar: Iterable[str] = ("motivo", "reparo", "formatado"),
    threads: Optional[int] = None,
) -> Any:
    """The columns that ``validador --csv --add`` writes for a column.

    ``resposta`` (the caption) and those of ``adicionar`` that are asked for:
    ``motivo`` (the reason in Portuguese words), ``reparo``, ``formatado``,
    each an empty string where the command line writes an empty field, and
    missing where the text is missing. ``kind`` as for :func:`explicar`,
    ``threads`` as for :func:`verificar`. A
    pandas ``DataFrame`` with the ``Series``' index, or a ``dict`` of NumPy
    arrays for any other column.
    """
    from . import _columns

    return _columns.colunas(
        textos, _columns.kind_for(kind, getattr(textos, "name", None)), tuple(adicionar), threads
    )


def _register_accessor() -> None:
    try:
        import pandas  # noqa: F401
    except ImportError:
        return
    from . import _accessor  # noqa: F401


_register_accessor()
