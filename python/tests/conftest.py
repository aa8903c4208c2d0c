# SPDX-License-Identifier: MIT
"""What the package's tests share: the command line to hold it against, and
texts of every shape the rules tell apart."""

from __future__ import annotations

import json
import os
import random
import subprocess
from typing import List

import pytest


@pytest.fixture(scope="session")
def programa() -> str:
    """The command line, `validador` of the build (CTest says where)."""
    path = os.environ.get("VALIDADOR_PROGRAM")
    if not path:
        pytest.fail("VALIDADOR_PROGRAM must name the validador program to compare with")
    return path


def check_digit(chars: str, cpf: bool) -> str:
    # Weights from 2 up, from the right, the CNPJ's starting again at 2
    # after 9; each character counts as its code minus 48.
    total, weight = 0, 2
    for c in reversed(chars):
        total += weight * (ord(c) - 48)
        weight = 2 if (not cpf and weight == 9) else weight + 1
    remainder = total % 11
    return "0" if remainder < 2 else str(11 - remainder)


def cpf(rng: random.Random) -> str:
    base = "".join(rng.choice("0123456789") for _ in range(9))
    first = check_digit(base, True)
    return base + first + check_digit(base + first, True)


def cnpj(rng: random.Random, letters: bool = False) -> str:
    alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" if letters else "0123456789"
    base = "".join(rng.choice(alphabet) for _ in range(12))
    first = check_digit(base, False)
    return base + first + check_digit(base + first, False)


def masked(number: str) -> str:
    if len(number) == 11:
        return f"{number[:3]}.{number[3:6]}.{number[6:9]}-{number[9:]}"
    return f"{number[:2]}.{number[2:5]}.{number[5:8]}/{number[8:12]}-{number[12:]}"


def wrong(number: str, rng: random.Random) -> str:
    last = str((int(number[-1]) + rng.randint(1, 9)) % 10)
    return number[:-1] + last


def shaped_texts(count: int, seed: int = 39) -> List[str]:
    """Texts of every shape: numbers bare and masked, right and wrong, lost
    zeros, decimal parts, scientific notation, lower case, words around,
    other kinds, junk and empty texts."""
    rng = random.Random(seed)
    texts: List[str] = [
        "", " ", "abc", "7", "191", "1234567890", "5632729532.0", "9611124000188.0",
        "74452907881,00", "1,12223E+13", "1E+10", "h60kvj50ce9u40", "12.abc.345/01de-35",
        "12ABC34501DE35", "12abc34501de35", "Documentacao11", "075.481.345-26",
        "07548134526", "111.111.111-11", "00000000000000", "123.456.789-09",
        "11.222.333/0001-81", "CPF número: 123.456.789-09", "  11222333000181  ",
        "ＣＰＦ １２３", "\u0663 123.456.789-09", "12345678909 12345678909",
    ]
    makers = [
        lambda: cpf(rng),
        lambda: masked(cpf(rng)),
        lambda: wrong(cpf(rng), rng),
        lambda: cnpj(rng),
        lambda: masked(cnpj(rng)),
        lambda: cnpj(rng, letters=True),
        lambda: masked(cnpj(rng, letters=True)).lower(),
        lambda: cnpj(rng, letters=True).lower(),
        lambda: cpf(rng).lstrip("0") or "0",
        lambda: cnpj(rng).lstrip("0") or "0",
        lambda: cpf(rng).lstrip("0") + ".0",
        lambda: cnpj(rng).lstrip("0") + ",00",
        lambda: f"{cpf(rng)[0]},{cpf(rng)[1:6]}E+10",
        lambda: "cliente " + masked(cpf(rng)) + " ok",
        lambda: str(rng.randint(0, 10 ** rng.randint(1, 15))),
        lambda: "".join(rng.choice("0123456789.-/ abXY") for _ in range(rng.randint(0, 20))),
    ]
    while len(texts) < count:
        texts.append(rng.choice(makers)())
    return texts


def run_json(programa: str, texts: List[str], *options: str) -> List[dict]:
    data = "".join(t + "\n" for t in texts).encode()
    done = subprocess.run([programa, "--json", *options], input=data, capture_output=True, check=False)
    assert done.returncode in (0, 1), done.stderr.decode()
    return [json.loads(line) for line in done.stdout.decode().splitlines()]


def program_options(programa: str) -> str:
    return subprocess.run([programa, "--help"], capture_output=True, check=True).stdout.decode()
