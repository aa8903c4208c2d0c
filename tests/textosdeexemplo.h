// SPDX-License-Identifier: MIT
#ifndef TEXTOSDEEXEMPLO_H
#define TEXTOSDEEXEMPLO_H

#include "outcomes.h"

#include <QString>
#include <QTest>

// Texts of every kind with the answer each one gets, for the suites that
// hold one way of answering against another: the box, the answer without a
// box, and the command line. Adds the columns "text" and "outcome".
inline void addSampleTexts()
{
    // Both columns must exist before the first row, and each row streams its values in this order
    // and with these exact types.
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("empty") << QString() << Outcome::NoDigit;
    QTest::newRow("letters") << QStringLiteral("abc") << Outcome::NoDigit;
    QTest::newRow("punctuation only") << QStringLiteral("...---///") << Outcome::NoDigit;
    QTest::newRow("spaces and a tab") << QStringLiteral("  \t ") << Outcome::NoDigit;
    // These are the eleven digits of a valid CPF, 12345678909, in full-width form: counting them
    // as digits would change the answer.
    QTest::newRow("full-width digits")
            << QStringLiteral("\uff11\uff12\uff13\uff14\uff15\uff16\uff17\uff18\uff19\uff10\uff19")
            << Outcome::NoDigit;
    QTest::newRow("arabic-indic digits")
            << QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669")
            << Outcome::NoDigit;
    QTest::newRow("NUL characters") << QString(3, QChar(0)) << Outcome::NoDigit;
    // On the command line a lone hyphen is a text, not an option.
    QTest::newRow("a hyphen alone") << QStringLiteral("-") << Outcome::NoDigit;

    // A single digit is enough to leave NoDigit. In these rows, up to eleven digits are answered
    // as a CPF and twelve or more as a CNPJ, unless the alphanumeric form applies.
    QTest::newRow("one digit") << QStringLiteral("7") << Outcome::CpfNotValid;
    QTest::newRow("ten digits of a valid CPF")
            << QStringLiteral("123.456.789-0") << Outcome::CpfNotValid;
    // Weights 10 to 2 over 123456789 give 210, remainder 1 by 11, so the first check digit is 0.
    // Weights 11 to 2 over the ten digits give 255, remainder 2, so the second is 11 - 2 = 9.
    QTest::newRow("cpf bare") << QStringLiteral("12345678909") << Outcome::CpfValid;
    QTest::newRow("cpf punctuated") << QStringLiteral("123.456.789-09") << Outcome::CpfValid;
    QTest::newRow("cpf spaced") << QStringLiteral("123 456 789 09") << Outcome::CpfValid;
    QTest::newRow("cpf labelled, accented")
            << QStringLiteral("CPF n\u00famero: 123.456.789-09") << Outcome::CpfValid;
    // Counting the two foreign digits would make thirteen and turn the answer into a CNPJ one.
    QTest::newRow("cpf with other scripts' digits around")
            << QStringLiteral("\u0663 123.456.789-09 \uff15") << Outcome::CpfValid;
    // The sums are 210 and 254. Times ten, each leaves 10 by 11, which has no single digit and is
    // written as 0.
    QTest::newRow("cpf both remainders 10")
            << QStringLiteral("123.456.887-00") << Outcome::CpfValid;
    QTest::newRow("cpf wrong second check digit")
            << QStringLiteral("12345678900") << Outcome::CpfNotValid;
    // The arithmetic alone would accept it: the sums 54 and 65, times ten, both leave 1. Only the
    // rule against repeated digits refuses it.
    QTest::newRow("cpf all ones") << QStringLiteral("111.111.111-11") << Outcome::CpfNotValid;
    QTest::newRow("cpf after a NUL")
            << (QString(1, QChar(0)) + QStringLiteral("12345678909")) << Outcome::CpfValid;

    QTest::newRow("twelve digits") << QStringLiteral("123456789012") << Outcome::CnpjNotValid;
    // A valid CNPJ with a 0 after it: the extra digit must not be cut off.
    QTest::newRow("fifteen digits") << QStringLiteral("112223330001810") << Outcome::CnpjNotValid;
    QTest::newRow("two valid CPFs together")
            << QStringLiteral("12345678909 12345678909") << Outcome::CnpjNotValid;
    QTest::newRow("cnpj bare") << QStringLiteral("11222333000181") << Outcome::CnpjValid;
    QTest::newRow("cnpj punctuated") << QStringLiteral("11.222.333/0001-81") << Outcome::CnpjValid;
    QTest::newRow("cnpj in a sentence")
            << QStringLiteral("CNPJ da empresa: 11.222.333/0001-81, ok?") << Outcome::CnpjValid;
    // The first sum is 111, remainder 1 by 11; 11 - 1 would be 10, so the digit is 0. The second
    // sum is 117, remainder 7, which gives 4.
    QTest::newRow("cnpj first remainder 1")
            << QStringLiteral("11222333001404") << Outcome::CnpjValid;
    QTest::newRow("cnpj wrong first check digit")
            << QStringLiteral("11222333000191") << Outcome::CnpjNotValid;
    // Every sum is 0, so the check digits match; the repetition is what refuses it.
    QTest::newRow("cnpj fourteen zeros")
            << QStringLiteral("00.000.000/0000-00") << Outcome::CnpjNotValid;

    // A letter counts as its ASCII code less 48, so A is 17 and E is 21. The sums are 459 and 424,
    // with remainders 8 and 6, which give the check digits 3 and 5.
    QTest::newRow("alphanumeric punctuated")
            << QStringLiteral("12.ABC.345/01DE-35") << Outcome::CnpjValid;
    QTest::newRow("alphanumeric bare") << QStringLiteral("12ABC34501DE35") << Outcome::CnpjValid;
    QTest::newRow("alphanumeric lowercase in the mask")
            << QStringLiteral("12.abc.345/01de-35") << Outcome::CnpjValid;
    QTest::newRow("alphanumeric wrong check digit")
            << QStringLiteral("12ABC34501DE36") << Outcome::CnpjNotValid;
    // Without the mask lowercase letters do not make a CNPJ; the nine digits left are too few for
    // a CPF.
    QTest::newRow("alphanumeric lowercase, bare")
            << QStringLiteral("12abc34501de35") << Outcome::CpfNotValid;
    // Twelve letters and two digits have the very length of an alphanumeric CNPJ, which is why
    // bare lowercase must not be read as one.
    QTest::newRow("a word ending in two digits")
            << QStringLiteral("Documentacao11") << Outcome::CpfNotValid;
    QTest::newRow("alphanumeric cut by a non-ASCII letter")
            << QStringLiteral("12ABC\u00c734501DE35") << Outcome::CpfNotValid;
    // Past fifteen digits the count alone would answer; the letters that
    // come later must still be looked at.
    QTest::newRow("alphanumeric after fifteen digits in a long text")
            << QStringLiteral("11.222.333/0001-80 123.456.789-00 12.ABC.345/01DE-35")
            << Outcome::CnpjValid;
    // Fourteen characters in the alphanumeric form, but the check digits fail as a CNPJ: the first
    // would have to be 4. The eleven digits alone are a valid CPF, and that answer wins.
    QTest::newRow("valid cpf among uppercase letters")
            << QStringLiteral("123A456B789C09") << Outcome::CpfValid;
}

#endif // TEXTOSDEEXEMPLO_H
