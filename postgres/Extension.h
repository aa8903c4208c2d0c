/* SPDX-License-Identifier: MIT */
#ifndef VALIDADOR_POSTGRES_EXTENSION_H
#define VALIDADOR_POSTGRES_EXTENSION_H

/*
 * What the extension's C files share: the messages, in the extension's own
 * text domain, and the reading of a text argument.
 */
#include "postgres.h"

#include "fmgr.h"

#include "Documents.h"

/* The extension's own catalogue of messages: validador-15.mo. */
#define VALIDADOR_TEXTDOMAIN PG_TEXTDOMAIN("validador")

/* A message in the language lc_messages asks for (Portuguese where no
 * catalogue has it), in the database's encoding. */
const char *tr(const char *message);
const char *trn(const char *singular, const char *plural, unsigned long n);

/* Ends the statement: a text refused as a number of the kind (22P02), with
 * the reason as DETAIL and the number it hides, if any, as HINT. */
void refuseText(DocumentKind kind, const char *shown, const DocumentReading *reading)
        pg_attribute_noreturn();

/* Ends the statement: bytes that are no binary form of the kind (22P03). */
void refuseBinary(DocumentKind kind) pg_attribute_noreturn();

/*
 * The argument as PG_GETARG_TEXT_PP gives it, without the call for the text
 * that is neither compressed nor stored apart, which is nearly every one:
 * the rules' functions run once or twice a row.
 */
static inline text *packedText(Datum d)
{
    struct varlena *v = (struct varlena *)DatumGetPointer(d);

    if (unlikely(VARATT_IS_EXTERNAL(v) || VARATT_IS_COMPRESSED(v)))
        return (text *)pg_detoast_datum_packed(v);
    return (text *)v;
}

#endif /* VALIDADOR_POSTGRES_EXTENSION_H */
