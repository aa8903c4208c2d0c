#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes texts.txt: the shared table of texts that every part of the
project must answer alike (the rules' core and its kernels, the command
line's modes, the database's functions and types, the C library and the
Python package). One text a line, its bytes as they stand, with \\\\ for
a backslash and \\xHH for every other byte that is not printable ASCII (and
for a # that starts a text: lines that start with # are comments). The texts are
made from a fixed seed, so the file is the same at every run:

    python3 tests/data/maketexts.py > tests/data/texts.txt
"""

import random
import sys

rng = random.Random(20270104)
ALNUM = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def cpf_check(nine):
    v = [int(c) for c in nine]
    d1 = sum((i + 1) * v[i] for i in range(9)) % 11 % 10
    v.append(d1)
    d2 = sum((i + 1) * v[i + 1] for i in range(9)) % 11 % 10
    return nine + str(d1) + str(d2)


def cnpj_digit(chars, weights):
    r = sum(w * (ord(c) - 48) for w, c in zip(weights, chars)) % 11
    return "0" if r < 2 else str(11 - r)


def cnpj_check(twelve):
    first = [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]
    d1 = cnpj_digit(twelve, first)
    d2 = cnpj_digit(twelve + d1, [6] + first)
    return twelve + d1 + d2


def cpf():
    return cpf_check("".join(rng.choice("0123456789") for _ in range(9)))


def cnpj():
    return cnpj_check("".join(rng.choice("0123456789") for _ in range(12)))


def alnum_cnpj():
    base = [rng.choice(ALNUM) for _ in range(12)]
    base[rng.randrange(8)] = rng.choice(ALNUM[10:])
    return cnpj_check("".join(base))


def cpf_mask(d):
    return f"{d[:3]}.{d[3:6]}.{d[6:9]}-{d[9:]}"


def cnpj_mask(d):
    return f"{d[:2]}.{d[2:5]}.{d[5:8]}/{d[8:12]}-{d[12:]}"


def wrong(d):
    """The number with a check digit off by one."""
    last = (int(d[-1]) + 1 + rng.randrange(8)) % 10
    return d[:-1] + str(last)


def with_zeros(n, length):
    """A valid number of that length that starts with exactly n zeros."""
    base = length - 2
    head = "0" * n + rng.choice("123456789")
    rest = "".join(rng.choice("0123456789") for _ in range(base - len(head)))
    return (cpf_check if length == 11 else cnpj_check)(head + rest)


def lower_some(t):
    return "".join(c.lower() if c.isalpha() and rng.random() < 0.6 else c for c in t)


def floatish(d):
    """What a spreadsheet or pandas writes for the number once a float."""
    bare = d.lstrip("0") or "0"
    return bare + rng.choice([".0", ",0", ".00", ",00"])


def scientific(d):
    bare = d.lstrip("0") or "0"
    mantissa = bare[0] + rng.choice([",", "."]) + bare[1:rng.randrange(3, 9)]
    return mantissa + rng.choice(["E+", "e+", "E"]) + str(len(bare) - 1)


texts = []


def add(*more):
    """Texts as str (written as UTF-8) or as bytes (as they stand)."""
    for t in more:
        b = t if isinstance(t, bytes) else t.encode("utf-8")
        if b not in seen:
            seen.add(b)
            texts.append(b)


seen = set()

# Every shape of damage a spreadsheet does, and the edges around each.
add("", " ", "abc", "...---///", "N/A", "-", "\x00", "\x00\x00\x00", "\t", "CPF:", "sem documento")
add("\uff11\uff12\uff13", "\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660\u0661")
add("7", "191", "  191  ", "1-91", "0191", "00191", "526.018.119", "526 018 119", "0526018119")
add("12345678909", "123.456.789-09", "123 456 789 09", "CPF: 123.456.789-09", "12345678900")
add("12345678919", "12345679620", "12345688700", "123.456.887-00", "111.111.111-11", "00000000000")
add("11222333000181", "11.222.333/0001-81", "11222333000180", "11222333000191",
    "00000000000000", "00.000.000/0000-00", "11.111.111/1111-80", "112223330001810")
add("12.ABC.345/01DE-35", "12ABC34501DE35", "12.abc.345/01de-35", "12abc34501de35",
    "12ABC34501DE36", "12.aBc.345/01dE-35", "h60kvj50ce9u40", "H60KVJ50CE9U40",
    "AAAAAAAAAAAA45", "aa.aaa.aaa/aaaa-45", "Documentacao11", "12ABC\u00c734501DE35")
add("5632729532.0", "9611124000188.0", "075.481.345-26", "07548134526", "74452907881.0",
    " 74452907881,00 ", "1,12223E+13", "1E+13", " 7.44529078e10 ", "1.0E+13", "1,00e5",
    "12,5E+3", "1E-13", "CPF 1,12223E+13", "1,00000028E+10", " 1000000281,0 ",
    "123.456.796.2,0", "74452907881.000", "7445290788.5", "744.529.078.81,0",
    "123456789012345.0", "11222333000181.0", "10000000091.00", "10000000091", "100.000.000-91",
    "5908301661383", "5.908.301/6613-83", "360305000104", "0000000000000", "000000000")
add("40037614 ABCDEFGHIJKL80", "40037614 ABCDEFGHIJKM80", "40037614 80",
    "12ABC34501DE36 e 12ABC34501DE35", " " * 200 + "11222333000181",
    "CNPJ da empresa: 11.222.333/0001-81, ok?", "\u0663 123.456.789-09 \uff15",
    b"\xb9\xb0\x80\xb5", b"Jo\xe3o 123.456.789-09", "Jo\xe3o 123.456.789-09",
    b"a\xff\xfe123.456.789-09",
    "CNPJ11222333000181", "cpf=12345678909;", '"12345678909"', "12345678909 12345678909")

# Numbers of every form, valid and one check digit off.
for _ in range(150):
    d = cpf()
    add(d, cpf_mask(d), wrong(d), cpf_mask(wrong(d)), " " + d + " ", "CPF " + cpf_mask(d))
for _ in range(150):
    d = cnpj()
    add(d, cnpj_mask(d), wrong(d), cnpj_mask(wrong(d)), "CNPJ " + cnpj_mask(d) + ".")
for _ in range(150):
    a = alnum_cnpj()
    add(a, cnpj_mask(a), a.lower(), lower_some(a), cnpj_mask(a).lower(), wrong(a),
        " " + lower_some(a) + " ", "emp " + a.lower())
# Numbers that start with zeros, as a spreadsheet keeps them and as it
# stores them, with and without the masks.
for n in range(1, 9):
    for length in (11, 14):
        for _ in range(6):
            d = with_zeros(n, length)
            masked = cpf_mask(d) if length == 11 else cnpj_mask(d)
            add(d, d.lstrip("0"), masked, wrong(d), wrong(d).lstrip("0"),
                cpf_mask(wrong(d)) if length == 11 else cnpj_mask(wrong(d)))
# Floats: a column of numbers that went through a float, many of whose
# digits make another valid number by chance.
for _ in range(500):
    d = cpf() if rng.random() < 0.6 else cnpj()
    add(floatish(d), " " + floatish(d) + " ", scientific(d))
# Texts one place off each usual form.
for _ in range(100):
    d = cpf()
    m = cpf_mask(d)
    i = rng.randrange(len(m))
    add(m[:i] + m[i + 1:], m[:i] + rng.choice("x/ .-9") + m[i + 1:], m + rng.choice("x0. "))
    d = cnpj()
    m = cnpj_mask(d)
    i = rng.randrange(len(m))
    add(m[:i] + m[i + 1:], m[:i] + rng.choice("x/ .-9") + m[i + 1:])
# Random short runs of the characters that matter.
for _ in range(300):
    length = rng.randrange(1, 20)
    add("".join(rng.choice("0123456789.,/- aAzE+e") for _ in range(length)))


def escape(b):
    out = []
    for i, c in enumerate(b):
        if c == 0x5C:
            out.append("\\\\")
        elif 0x20 <= c < 0x7F and not (i == 0 and c == 0x23):
            out.append(chr(c))
        else:
            out.append("\\x%02x" % c)
    return "".join(out)


sys.stdout.write("# SPDX-License-Identifier: MIT\n"
                 "# Made by maketexts.py; one text a line, C escapes. Do not edit.\n")
for t in texts:
    sys.stdout.write(escape(t) + "\n")
