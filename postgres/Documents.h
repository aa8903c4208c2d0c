/* SPDX-License-Identifier: MIT */
#ifndef VALIDADOR_POSTGRES_DOCUMENTS_H
#define VALIDADOR_POSTGRES_DOCUMENTS_H

/*
 * The extension's reading and writing of CPFs and CNPJs, in plain C++ behind
 * a C interface, free of PostgreSQL: nothing here allocates, raises or
 * throws, so that the functions PostgreSQL calls (validador.c) only wrap
 * these and report what they say. The fuzz target drives the same code.
 *
 * The stored value, which never changes (it outlives pg_upgrade):
 *  - a CPF is the integer of its 11 digits;
 *  - a CNPJ is its 12 base characters read as a number in base 36 (0 to 9,
 *    then A to Z as 10 to 35); its check digits are computed again when it
 *    is written. 36^12 is below 2^63, and the integers sort as the texts do.
 */

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
/* Nothing is thrown across the C interface. */
#  define DOCUMENTS_NOTHROW noexcept
extern "C" {
#else
#  define DOCUMENTS_NOTHROW
#endif

typedef enum DocumentKind { DocumentCpf, DocumentCnpj } DocumentKind;

/* The longest text written: a CNPJ in its mask, and a final NUL. */
#define DOCUMENT_TEXT_SIZE 19

/* Why a text was refused, the reason of the text as it is written, for the
 * kind it was read as: the extension words each as a sentence. */
typedef enum DocumentRefusal
{
    RefusalNone,
    /* The number alone, its check digits not those of its base: `base`
     * (in its mask) and `expected` say which they should be. */
    RefusalCheckDigits,
    /* One digit repeated: never issued. */
    RefusalRepeated,
    /* A CNPJ written bare with lower-case letters, valid in upper case. */
    RefusalLowerCase,
    /* As many digits as a number of the other kind has (`count`). */
    RefusalOtherLength,
    /* Another number of digits (`count`, 1 or more). */
    RefusalLength,
    /* No digit at all. */
    RefusalNoDigits,
    /* A valid number of this kind with more around it than white space. */
    RefusalNotAlone,
    /* A valid number of the other kind. */
    RefusalOtherKind,
    /* Written as a spreadsheet writes a float: scientific notation, or a
     * decimal part. */
    RefusalScientific,
    RefusalDecimalPart,
    /* A negative integer. */
    RefusalNegative,
    /* Letters where the kind has none (a CPF, a CNPJ's check digits), or
     * anything else the number alone cannot hold. */
    RefusalNotANumber,
} DocumentRefusal;

typedef struct DocumentReading
{
    /* The value, when the text was accepted. */
    int64_t value;
    DocumentRefusal refusal;
    /* For RefusalOtherLength and RefusalLength. */
    int count;
    /* For RefusalCheckDigits: the base in its mask, and the check digits it
     * asks for. */
    char base[DOCUMENT_TEXT_SIZE];
    char expected[3];
    /* A number of this kind that the text's damage hides, in its mask, that
     * this reading takes; or an empty string. */
    char hint[DOCUMENT_TEXT_SIZE];
} DocumentReading;

/*
 * Reads the text as a number of the kind: its 11 digits or its 14
 * characters, bare or in the mask, white space at either end, and exactly
 * when the rules' caption for it is "CPF Verdadeiro" ("CNPJ Verdadeiro"),
 * so that a CNPJ's letters are upper case but in the mask. Any bytes, NUL
 * included.
 */
bool documentRead(DocumentKind kind, const char *text, size_t length,
                  DocumentReading *reading) DOCUMENTS_NOTHROW;

/* The same for a number kept as an integer (a bigint column): its digits
 * with zeros in front, 11 for a CPF, 14 for a CNPJ. */
bool documentReadInteger(DocumentKind kind, int64_t number,
                         DocumentReading *reading) DOCUMENTS_NOTHROW;

/* The valid number of the kind that the rules' lenient reading finds in any
 * text (words, spaces and punctuation around it), as cpf_valido and
 * cnpj_valido read it; false when its caption is not the kind's valid one. */
bool documentReadLoosely(DocumentKind kind, const char *text, size_t length,
                         int64_t *value) DOCUMENTS_NOTHROW;

/* Whether a stored value is one that documentRead can give. */
bool documentValueHolds(DocumentKind kind, int64_t value) DOCUMENTS_NOTHROW;

/* Writes a stored value (one that holds) in its mask or bare, with a final
 * NUL, into `text` (DOCUMENT_TEXT_SIZE bytes); gives the length. */
size_t documentWrite(DocumentKind kind, int64_t value, bool masked, char *text) DOCUMENTS_NOTHROW;

/* A CPF for display, its first three digits and its check digits hidden
 * (***.456.789-**), with a final NUL. */
size_t documentWritePartial(int64_t value, char *text) DOCUMENTS_NOTHROW;

/*
 * Where a text stands among the numbers of a kind, for comparisons that
 * never fail: a text that is the number alone, as documentRead takes it
 * (bare or in its mask, white space around) but whatever its check digits,
 * stands at its base and check digits; any other text stands at one place
 * below every number. A stored value is equal to a text exactly when
 * documentRead takes the text as that value.
 */
typedef struct DocumentKey
{
    /* A CPF's 11 digits as an integer, a CNPJ's base as stored; -1 below
     * every number. */
    int64_t position;
    /* A CNPJ's check digits as written (0 to 99); 0 for a CPF. */
    int check;
} DocumentKey;

DocumentKey documentKey(DocumentKind kind, const char *text, size_t length) DOCUMENTS_NOTHROW;
/* A stored value against a text's key, and two keys: below 0, 0, above. */
int documentCompareKey(DocumentKind kind, int64_t value, DocumentKey key) DOCUMENTS_NOTHROW;
int documentCompareKeys(DocumentKey a, DocumentKey b) DOCUMENTS_NOTHROW;

/*
 * A CNPJ's wire form (binary COPY, a driver's binary results): a numeric
 * CNPJ as its 14 digits' decimal value, so that a bigint column of CNPJs
 * copies in as the same numbers; one with letters as minus the base-36
 * value of its 12 base characters, which is never 0. False for an integer
 * that is neither form of a valid CNPJ.
 */
int64_t documentCnpjWire(int64_t value) DOCUMENTS_NOTHROW;
bool documentCnpjFromWire(int64_t wire, int64_t *value) DOCUMENTS_NOTHROW;

/* A CNPJ's structure: its root (the first 8 characters, the company), its
 * order (the next 4, the establishment, 0001 for the head office). */
#define DOCUMENT_ROOT_LENGTH 8
#define DOCUMENT_ORDER_LENGTH 4
/* The first and last stored values of a root, read from its 8 characters
 * bare (upper case) or in its mask (11.222.333), white space around; false
 * for any other text. */
bool documentRootRange(const char *text, size_t length, int64_t *first,
                       int64_t *last) DOCUMENTS_NOTHROW;

/* The repair of the rules (zeros a spreadsheet dropped, a decimal part,
 * lower case), as the command line's `reparo`: its characters, no NUL, 0
 * when there is none. `repair` has room for 14. */
size_t documentRepair(const char *text, size_t length, char *repair) DOCUMENTS_NOTHROW;

/*
 * The last text answered and its answer, kept by the caller (one for each
 * thread that asks). A query such as `cpf_valido(doc) OR cnpj_valido(doc)`
 * asks twice about the same text, one right after the other: the second
 * question compares the bytes and reads the answer. Texts longer than the
 * room are answered every time. Zeroed, it holds nothing.
 */
#define TEXT_MEMORY_ROOM 64
typedef struct TextMemory
{
    bool held;
    unsigned char answer;
    unsigned char length;
    char bytes[TEXT_MEMORY_ROOM];
} TextMemory;

/* The caption of the text's answer, as the command line gives it (ASCII). */
const char *textCaption(TextMemory *memory, const char *text, size_t length,
                        size_t *captionLength) DOCUMENTS_NOTHROW;
/* Whether the text's answer is "CPF Verdadeiro" ("CNPJ Verdadeiro"). */
bool textIsCpf(TextMemory *memory, const char *text, size_t length) DOCUMENTS_NOTHROW;
bool textIsCnpj(TextMemory *memory, const char *text, size_t length) DOCUMENTS_NOTHROW;

/* Room that textExplain may need for a text of `length` bytes. */
size_t textExplainRoom(size_t length) DOCUMENTS_NOTHROW;
/*
 * Writes the command line's JSON object for the text, without "n", into
 * `json` (textExplainRoom(length) bytes); gives its length. Where
 * `replaceInvalidUtf8` is true, bytes that are not UTF-8 are written as the
 * command line writes them (one U+FFFD for each maximal ill-formed
 * subpart); otherwise the text's bytes are kept as they are (a database in
 * another encoding).
 */
size_t textExplain(const char *text, size_t length, bool replaceInvalidUtf8,
                   char *json) DOCUMENTS_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif /* VALIDADOR_POSTGRES_DOCUMENTS_H */
