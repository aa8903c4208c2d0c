/* SPDX-License-Identifier: MIT */
#ifndef VALIDADOR_H
#define VALIDADOR_H

/*
 * libvalidador: the rules of the Brazilian CPF and CNPJ, plain C (C99), for
 * any program and any language's foreign-function interface. The same rules
 * as the Validador window, its command line and its PostgreSQL extension.
 *
 * Every function is pure: it reads only what it is given, writes only where
 * it is told, never allocates memory, never prints, and may be called from
 * any number of threads at once.
 *
 * Texts are bytes: UTF-8 or any other encoding. Only ASCII digits, letters
 * and the separators . / - count, so every encoding that keeps ASCII as it
 * is gets the same answers; a text need not end in a NUL. UTF-16 has a
 * function of its own.
 *
 * Every struct the caller passes starts with its own size (set it to
 * sizeof the struct): a later release may add fields at the end, and reads
 * or fills only those that fit in the size the caller was built with.
 *
 * The ABI is version 1 (libvalidador.so.1, validador.dll) and only grows.
 */

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && !defined(VALIDADOR_STATIC)
#  if defined(VALIDADOR_BUILDING)
#    define VALIDADOR_API __declspec(dllexport)
#  else
#    define VALIDADOR_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
#  define VALIDADOR_API __attribute__((visibility("default")))
#else
#  define VALIDADOR_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The five answers, as the window's box gives them. */
typedef enum validador_resultado {
    VALIDADOR_SEM_DIGITO = 0, /* "Erro": no ASCII digit */
    VALIDADOR_CPF_VALIDO = 1, /* "CPF Verdadeiro" */
    VALIDADOR_CPF_INVALIDO = 2, /* "CPF Falso" */
    VALIDADOR_CNPJ_VALIDO = 3, /* "CNPJ Verdadeiro" */
    VALIDADOR_CNPJ_INVALIDO = 4, /* "CNPJ Falso" */
    /* Only in batches: the validity bitmap says the value is missing. */
    VALIDADOR_AUSENTE = 255
} validador_resultado;

/*
 * What a column holds, as its header or the user says (the command line's
 * --kind cpf|cnpj|auto): a repair is made only to that kind's length, and a
 * valid number of the other kind gets the reason VALIDADOR_MOTIVO_OUTRO_TIPO.
 * The answer itself never depends on it. In an explanation, the kind of the
 * answer: VALIDADOR_TIPO_AUTO there means none (no digit).
 */
typedef enum validador_tipo {
    VALIDADOR_TIPO_AUTO = 0,
    VALIDADOR_TIPO_CPF = 1,
    VALIDADOR_TIPO_CNPJ = 2
} validador_tipo;

/* Why an answer is what it is. */
typedef enum validador_motivo {
    VALIDADOR_MOTIVO_NENHUM = 0, /* valid, and nothing in the text's shape to doubt */
    VALIDADOR_MOTIVO_SEM_DIGITOS = 1, /* "sem dígitos", no-digits */
    VALIDADOR_MOTIVO_POUCOS_DIGITOS = 2, /* "poucos dígitos", too-few-digits: 1 to 10 */
    VALIDADOR_MOTIVO_TAMANHO_DE_CNPJ = 3, /* "tamanho de CNPJ", cnpj-length: 12, 13, 15 or more */
    VALIDADOR_MOTIVO_DIGITOS_REPETIDOS = 4, /* "dígitos repetidos", repeated-digits */
    VALIDADOR_MOTIVO_DIGITOS_VERIFICADORES = 5, /* "dígitos verificadores", check-digits */
    VALIDADOR_MOTIVO_NOTACAO_CIENTIFICA = 6, /* "notação científica", scientific-notation */
    VALIDADOR_MOTIVO_CASA_DECIMAL = 7, /* "casa decimal", decimal-part: even when valid */
    VALIDADOR_MOTIVO_LETRAS_MINUSCULAS = 8, /* "letras minúsculas", lower-case */
    VALIDADOR_MOTIVO_OUTRO_TIPO = 9, /* "outro tipo", other-kind */
    /* Only in batches: a missing value. */
    VALIDADOR_MOTIVO_AUSENTE = 255
} validador_motivo;

/* What the functions that can fail return. */
#define VALIDADOR_OK 0
/* A pointer that must not be NULL is, a struct's size is smaller than its
 * first release's, or a kind is none of validador_tipo. Nothing is written. */
#define VALIDADOR_ERRO_ARGUMENTO (-1)
/* A batch's offsets go down, or start below zero. Nothing is written. */
#define VALIDADOR_ERRO_DESLOCAMENTOS (-2)

/* Widths of the fixed-width fields, without their NUL. */
#define VALIDADOR_LARGURA_DO_NUMERO 14 /* 11 for a CPF, 14 for a CNPJ */
#define VALIDADOR_LARGURA_DO_FORMATADO 18 /* 000.000.000-00 or 00.000.000/0000-00 */

/* ---- One text ---- */

/* The answer for the `tamanho` bytes at `texto` (NULL is allowed when
 * `tamanho` is 0). */
VALIDADOR_API validador_resultado validador_verificar(const char *texto, size_t tamanho);

/* The same for `tamanho` UTF-16 code units in the machine's byte order;
 * lone surrogates are characters like any other. */
VALIDADOR_API validador_resultado validador_verificar_utf16(const uint16_t *texto, size_t tamanho);

/* The caption of an answer, UTF-8 ending in a NUL: "Erro", "CPF Verdadeiro",
 * "CPF Falso", "CNPJ Verdadeiro", "CNPJ Falso"; NULL for any other value.
 * A constant: never freed, never changed. */
VALIDADOR_API const char *validador_titulo(int resultado);

/* A reason in Portuguese words, as the command line's motivo column writes
 * it ("dígitos verificadores"), UTF-8; "" for VALIDADOR_MOTIVO_NENHUM, NULL
 * for any value that is not a reason. A constant. */
VALIDADOR_API const char *validador_palavras(int motivo);

/* A reason's code in English, as the command line's --json writes it under
 * "reason" ("check-digits"); NULL for VALIDADOR_MOTIVO_NENHUM and for any
 * value that is not a reason. A constant. */
VALIDADOR_API const char *validador_codigo(int motivo);

/* A kind's name: "CPF" or "CNPJ" (as --json's "kind"); NULL for
 * VALIDADOR_TIPO_AUTO and any other value. A constant. */
VALIDADOR_API const char *validador_nome_do_tipo(int tipo);

/* Everything the cleaning columns and --json say about one text. */
typedef struct validador_explicacao {
    size_t tamanho; /* in: sizeof(validador_explicacao) */
    int resultado; /* validador_resultado */
    int tipo; /* the answer's kind: CPF, CNPJ, or VALIDADOR_TIPO_AUTO for none */
    int valido; /* 1 for "CPF Verdadeiro" and "CNPJ Verdadeiro", else 0 */
    int motivo; /* validador_motivo */
    int alfanumerico; /* 1 when the alphanumeric-CNPJ rule decided the answer */
    const char *titulo; /* the caption, as validador_titulo() */
    const char *palavras; /* the reason's words, as validador_palavras() */
    const char *codigo; /* the reason's code, as validador_codigo(); NULL for none */
    /* The number the text's own shape says it stands for (reparo, --json's
     * "repair"): lost leading zeros put back, the digits before a decimal
     * part, lower-case letters in upper case. "" when there is none. */
    char reparo[VALIDADOR_LARGURA_DO_NUMERO + 1];
    /* The cleaned number in its mask (formatado): the repair when there is
     * one, else a valid number's own when nothing in the text's shape casts
     * doubt on it; "" otherwise. */
    char formatado[VALIDADOR_LARGURA_DO_FORMATADO + 1];
    /* --json's "leading_zeros": a not-valid number that zeros in front make
     * valid, those padded digits. "" when there is none. */
    char zeros[VALIDADOR_LARGURA_DO_NUMERO + 1];
    /* The 11 or 14 characters the answer was reached on, valid or not, as
     * they stand in the text; "" for every other answer. */
    char numero[VALIDADOR_LARGURA_DO_NUMERO + 1];
} validador_explicacao;

/* Explains the `tamanho` bytes at `texto` for a column of kind `esperado`
 * (validador_tipo) into `*saida`, whose `tamanho` the caller has set. Its
 * `resultado` is always validador_verificar()'s. Returns VALIDADOR_OK, or
 * VALIDADOR_ERRO_ARGUMENTO. */
VALIDADOR_API int validador_explicar(const char *texto, size_t tamanho, int esperado,
                                     validador_explicacao *saida);

/* ---- Many texts at once ---- */

/*
 * A column of texts in the layout of Arrow's string and large-string
 * arrays, so that a column is handed over without being copied: text i is
 * the bytes of `dados` from offset i to offset i + 1. Exactly one of the
 * offset arrays is given, n + 1 entries, never going down.
 */
typedef struct validador_textos {
    size_t tamanho; /* in: sizeof(validador_textos) */
    size_t n; /* how many texts */
    const char *dados; /* the texts' bytes, one after another */
    const int32_t *deslocamentos32; /* n + 1 offsets (Arrow's utf8/binary), or NULL */
    const int64_t *deslocamentos64; /* n + 1 offsets (large_utf8/large_binary), or NULL */
    /* Arrow's validity bitmap, or NULL when no value is missing: text i is
     * there when bit (inicio_da_validade + i) is 1, counting from the least
     * significant bit of the first byte. */
    const uint8_t *validade;
    size_t inicio_da_validade; /* Arrow's array offset, for a sliced array's bitmap */
} validador_textos;

/* The answers for a batch: `respostas` gets n bytes, each a
 * validador_resultado, VALIDADOR_AUSENTE for a missing value. Returns
 * VALIDADOR_OK, VALIDADOR_ERRO_ARGUMENTO or VALIDADOR_ERRO_DESLOCAMENTOS. */
VALIDADOR_API int validador_verificar_lote(const validador_textos *textos, uint8_t *respostas);

/*
 * Where a batch's explanations go: each pointer NULL, or room for n of its
 * kind. The fixed-width fields are padded with NULs (an empty one is all
 * NULs), as NumPy's "S14" and "S18" arrays and Arrow's fixed-size binary
 * hold them. A missing value gets VALIDADOR_AUSENTE, VALIDADOR_MOTIVO_AUSENTE
 * and empty fields.
 */
typedef struct validador_explicacoes {
    size_t tamanho; /* in: sizeof(validador_explicacoes) */
    uint8_t *respostas; /* n bytes: validador_resultado */
    uint8_t *motivos; /* n bytes: validador_motivo */
    uint8_t *alfanumericos; /* n bytes: 1 when the alphanumeric rule decided */
    char *reparos; /* n * VALIDADOR_LARGURA_DO_NUMERO bytes */
    char *formatados; /* n * VALIDADOR_LARGURA_DO_FORMATADO bytes */
    char *zeros; /* n * VALIDADOR_LARGURA_DO_NUMERO bytes */
} validador_explicacoes;

/* The explanations of a batch for a column of kind `esperado`, the same as
 * validador_explicar() gives one by one. Returns VALIDADOR_OK,
 * VALIDADOR_ERRO_ARGUMENTO or VALIDADOR_ERRO_DESLOCAMENTOS. */
VALIDADOR_API int validador_explicar_lote(const validador_textos *textos, int esperado,
                                          validador_explicacoes *saida);

/* ---- The library itself ---- */

/* The version, "1.3.0": the release of Validador the library comes from. */
VALIDADOR_API const char *validador_versao(void);

/* The same as one number, (major << 16) | (minor << 8) | patch, to compare. */
VALIDADOR_API unsigned validador_versao_numero(void);

/* The name of the kernel the checks run on, the best this processor has:
 * "ssse3" or "scalar". */
VALIDADOR_API const char *validador_kernel(void);

#ifdef __cplusplus
}
#endif

#endif /* VALIDADOR_H */
