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

typedef struct DocumentReading
{
    /* The value, when the text was accepted. */
    int64_t value;
    /* Why it was refused (UTF-8, a constant), or NULL when accepted. */
    const char *detail;
    /* A number of this kind that the text's damage hides, in its mask, or
     * an empty string. */
    char hint[DOCUMENT_TEXT_SIZE];
} DocumentReading;

/*
 * Reads the text as a number of the kind: its 11 digits or its 14
 * characters, bare or in the mask, white space at either end, letters of a
 * CNPJ in either case, and valid by the rules. Any bytes, NUL included.
 */
bool documentRead(DocumentKind kind, const char *text, size_t length,
                  DocumentReading *reading) DOCUMENTS_NOTHROW;

/* The same for a number kept as an integer (a bigint column): its digits
 * with zeros in front, 11 for a CPF, 14 for a CNPJ. */
bool documentReadInteger(DocumentKind kind, int64_t number,
                         DocumentReading *reading) DOCUMENTS_NOTHROW;

/* Whether a stored value is one that documentRead can give. */
bool documentValueHolds(DocumentKind kind, int64_t value) DOCUMENTS_NOTHROW;

/* Writes a stored value (one that holds) in its mask or bare, with a final
 * NUL, into `text` (DOCUMENT_TEXT_SIZE bytes); gives the length. */
size_t documentWrite(DocumentKind kind, int64_t value, bool masked, char *text) DOCUMENTS_NOTHROW;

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
