/* SPDX-License-Identifier: MIT */
/* A plain scalar checker of the same rules as `validador --check`, for the
 * bulk benchmark, which holds its output byte for byte against the
 * program's: for each line the caption of its answer, a TAB, the line as
 * given and an LF. A CR before the LF is dropped, and a last line without
 * LF is still answered. Reads of 1 MiB, lines found with memchr, output
 * through a 1 MiB buffer (line_io.h), one thread, one character at a time
 * through one table of character classes, in one pass over each line.
 *   cc -O2 scalar_check.c -o scalar_check && ./scalar_check < in.txt > out.txt */

#include "line_io.h"

enum { ERRO, CPF_VALIDO, CPF_FALSO, CNPJ_VALIDO, CNPJ_FALSO };
static const struct
{
    char text[16];
    size_t length;
} caption[] = {
    { "Erro\t", sizeof "Erro\t" - 1 },
    { "CPF Verdadeiro\t", sizeof "CPF Verdadeiro\t" - 1 },
    { "CPF Falso\t", sizeof "CPF Falso\t" - 1 },
    { "CNPJ Verdadeiro\t", sizeof "CNPJ Verdadeiro\t" - 1 },
    { "CNPJ Falso\t", sizeof "CNPJ Falso\t" - 1 },
};

/* What each byte is, from a table filled once: a test of a class is one
 * load and one mask. */
enum { DIGIT = 1, LETTER = 2, LOWER = 4, SEPARATOR = 8 };
static unsigned char kind[256];

static void make_kinds(void)
{
    for (int c = '0'; c <= '9'; ++c)
        kind[c] = DIGIT;
    for (int c = 'A'; c <= 'Z'; ++c) {
        kind[c] = LETTER;
        kind[c + 'a' - 'A'] = LETTER | LOWER;
    }
    kind['.'] = kind['/'] = kind['-'] = SEPARATOR;
}

static int is_digit(unsigned char c)
{
    return kind[c] & DIGIT;
}
static int is_lower(unsigned char c)
{
    return kind[c] & LOWER;
}
static int is_separator(unsigned char c)
{
    return kind[c] & SEPARATOR;
}
static int in_run(unsigned char c)
{
    return kind[c] != 0;
}

/* v holds the values of the characters (code minus 48). The CPF's check
 * digits with rising weights and the plain remainder: the same digits as
 * falling weights with "11 minus the remainder", in one loop. */
static int cpf_holds(const int *v)
{
    int s1 = 0, s2 = 0;
    for (int i = 0; i < 9; ++i) {
        s1 += (i + 1) * v[i];
        s2 += i * v[i];
    }
    s2 += 9 * v[9];
    return s1 % 11 % 10 == v[9] && s2 % 11 % 10 == v[10];
}

static const int cnpj_weights[13] = { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };

static int cnpj_holds(const int *v)
{
    int s1 = 0, s2 = 0;
    for (int i = 0; i < 12; ++i) {
        s1 += cnpj_weights[i + 1] * v[i];
        s2 += cnpj_weights[i] * v[i];
    }
    s2 += 2 * v[12];
    int r1 = s1 % 11, r2 = s2 % 11;
    return (r1 < 2 ? 0 : 11 - r1) == v[12] && (r2 < 2 ? 0 : 11 - r2) == v[13];
}

static int all_same(const int *v, int n)
{
    for (int i = 1; i < n; ++i)
        if (v[i] != v[0])
            return 0;
    return 1;
}

/* -1: not a candidate; 0: a candidate that is not valid; 1: valid. */
static int judge_run(const unsigned char *run, size_t n)
{
    static const char mask[] = "XX.XXX.XXX/XXXX-XX";
    int v[14];
    int count = 0, letter = 0, lower = 0;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = run[i];
        if (is_separator(c))
            continue;
        if (count == 14)
            return -1;
        if (is_lower(c)) {
            lower = 1;
            c = (unsigned char)(c - 'a' + 'A');
        }
        if (!is_digit(c) && count < 12)
            letter = 1;
        v[count++] = c - 48;
    }
    if (count != 14 || !letter || v[12] > 9 || v[13] > 9)
        return -1;
    if (lower) {
        if (n != sizeof mask - 1)
            return -1;
        for (size_t i = 0; i < n; ++i) {
            int x = mask[i] == 'X';
            if (x ? !(kind[run[i]] & (DIGIT | LETTER)) : run[i] != mask[i])
                return -1;
        }
    }
    return cnpj_holds(v) && !all_same(v, 12);
}

static int alphanumeric(const unsigned char *text, size_t n)
{
    int answer = -1;
    size_t i = 0;
    while (i < n) {
        if (!in_run(text[i])) {
            ++i;
            continue;
        }
        size_t begin = i;
        while (i < n && in_run(text[i]))
            ++i;
        size_t end = i;
        while (begin < end && is_separator(text[begin]))
            ++begin;
        while (end > begin && is_separator(text[end - 1]))
            --end;
        int j = judge_run(text + begin, end - begin);
        if (j == 1)
            return 1;
        if (j == 0)
            answer = 0;
    }
    return answer;
}

static int check(const unsigned char *text, size_t n)
{
    int v[15];
    int count = 0, letter = 0;
    const unsigned char *p = text, *end = text + n;
    /* Beyond fifteen digits the count alone decides, unless a letter makes
     * an alphanumeric CNPJ, which is looked for from the start anyway. */
    for (; p < end; ++p) {
        unsigned k = kind[*p];
        letter |= k;
        if (k == DIGIT) {
            v[count++] = *p - '0';
            if (count == 15)
                break;
        }
    }
    letter = (letter & LETTER) != 0 || p < end;
    if (count == 0)
        return ERRO;
    int cpf = count <= 11;
    int valid = cpf ? count == 11 && cpf_holds(v) && !all_same(v, 11)
                    : count == 14 && cnpj_holds(v) && !all_same(v, 14);
    if (valid)
        return cpf ? CPF_VALIDO : CNPJ_VALIDO;
    /* An alphanumeric CNPJ has a letter in its base. */
    if (letter) {
        int a = alphanumeric(text, n);
        if (a >= 0)
            return a ? CNPJ_VALIDO : CNPJ_FALSO;
    }
    return cpf ? CPF_FALSO : CNPJ_FALSO;
}

static int all_valid = 1;

static void line(const char *text, size_t size)
{
    int result = check((const unsigned char *)text, size);
    all_valid &= result == CPF_VALIDO || result == CNPJ_VALIDO;
    answer(caption[result].text, caption[result].length, text, size);
}

int main(void)
{
    make_kinds();
    int status = each_line(line);
    return status ? status : !all_valid;
}
