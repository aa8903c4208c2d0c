/* SPDX-License-Identifier: MIT */
/*
 * A cpf or a cnpj against text or varchar (a driver's string parameter, a
 * text column of legacy data): never an error. The text stands where
 * documentKey puts it, so that it equals a number exactly when the type
 * reads it as that number, and a text that is no number of the kind stands
 * below every number. These are the cross-type members of the types' b-tree
 * and hash families, so that an index serves a text, an array of texts and
 * a range between texts that need not be valid numbers.
 */
#include "Extension.h"

#include "utils/builtins.h"
#include "utils/fmgrprotos.h"

static DocumentKey keyOf(DocumentKind kind, Datum d)
{
    text *t = packedText(d);

    return documentKey(kind, VARDATA_ANY(t), VARSIZE_ANY_EXHDR(t));
}

static int numberAgainstText(DocumentKind kind, FunctionCallInfo fcinfo)
{
    return documentCompareKey(kind, PG_GETARG_INT64(0), keyOf(kind, PG_GETARG_DATUM(1)));
}

static int textAgainstNumber(DocumentKind kind, FunctionCallInfo fcinfo)
{
    return -documentCompareKey(kind, PG_GETARG_INT64(1), keyOf(kind, PG_GETARG_DATUM(0)));
}

/* The six comparisons and the b-tree order, each way round, for one kind. */
#define COMPARISONS(kind, Kind)                                                                   \
    PG_FUNCTION_INFO_V1(kind##_cmp_text);                                                         \
    Datum kind##_cmp_text(PG_FUNCTION_ARGS) { PG_RETURN_INT32(numberAgainstText(Kind, fcinfo)); } \
    PG_FUNCTION_INFO_V1(text_cmp_##kind);                                                         \
    Datum text_cmp_##kind(PG_FUNCTION_ARGS) { PG_RETURN_INT32(textAgainstNumber(Kind, fcinfo)); } \
    COMPARISON(kind, Kind, eq, ==)                                                                \
    COMPARISON(kind, Kind, ne, !=)                                                                \
    COMPARISON(kind, Kind, lt, <)                                                                 \
    COMPARISON(kind, Kind, le, <=)                                                                \
    COMPARISON(kind, Kind, gt, >)                                                                 \
    COMPARISON(kind, Kind, ge, >=)

#define COMPARISON(kind, Kind, name, op)                                                       \
    PG_FUNCTION_INFO_V1(kind##_##name##_text);                                                 \
    Datum kind##_##name##_text(PG_FUNCTION_ARGS)                                               \
    {                                                                                          \
        PG_RETURN_BOOL(numberAgainstText(Kind, fcinfo) op 0);                                  \
    }                                                                                          \
    PG_FUNCTION_INFO_V1(text_##name##_##kind);                                                 \
    Datum text_##name##_##kind(PG_FUNCTION_ARGS)                                               \
    {                                                                                          \
        PG_RETURN_BOOL(textAgainstNumber(Kind, fcinfo) op 0);                                  \
    }

COMPARISONS(cpf, DocumentCpf)
COMPARISONS(cnpj, DocumentCnpj)

/* Two texts in the kind's order: what a b-tree sorts an array of texts
 * with before it looks them up. */
PG_FUNCTION_INFO_V1(cpf_texts_cmp);
Datum cpf_texts_cmp(PG_FUNCTION_ARGS)
{
    PG_RETURN_INT32(documentCompareKeys(keyOf(DocumentCpf, PG_GETARG_DATUM(0)),
                                        keyOf(DocumentCpf, PG_GETARG_DATUM(1))));
}

PG_FUNCTION_INFO_V1(cnpj_texts_cmp);
Datum cnpj_texts_cmp(PG_FUNCTION_ARGS)
{
    PG_RETURN_INT32(documentCompareKeys(keyOf(DocumentCnpj, PG_GETARG_DATUM(0)),
                                        keyOf(DocumentCnpj, PG_GETARG_DATUM(1))));
}

/* Two texts that stand at the same place. */
PG_FUNCTION_INFO_V1(cpf_texts_eq);
Datum cpf_texts_eq(PG_FUNCTION_ARGS)
{
    PG_RETURN_BOOL(documentCompareKeys(keyOf(DocumentCpf, PG_GETARG_DATUM(0)),
                                       keyOf(DocumentCpf, PG_GETARG_DATUM(1))) == 0);
}

PG_FUNCTION_INFO_V1(cnpj_texts_eq);
Datum cnpj_texts_eq(PG_FUNCTION_ARGS)
{
    PG_RETURN_BOOL(documentCompareKeys(keyOf(DocumentCnpj, PG_GETARG_DATUM(0)),
                                       keyOf(DocumentCnpj, PG_GETARG_DATUM(1))) == 0);
}

/* A text's hash is that of the number it stands at, as the type's own hash
 * (bigint's) gives it: equal values hash alike whatever their types. */
PG_FUNCTION_INFO_V1(cpf_text_hash);
Datum cpf_text_hash(PG_FUNCTION_ARGS)
{
    return DirectFunctionCall1(hashint8, Int64GetDatum(keyOf(DocumentCpf, PG_GETARG_DATUM(0)).position));
}

PG_FUNCTION_INFO_V1(cnpj_text_hash);
Datum cnpj_text_hash(PG_FUNCTION_ARGS)
{
    return DirectFunctionCall1(hashint8, Int64GetDatum(keyOf(DocumentCnpj, PG_GETARG_DATUM(0)).position));
}

PG_FUNCTION_INFO_V1(cpf_text_hash_extended);
Datum cpf_text_hash_extended(PG_FUNCTION_ARGS)
{
    return DirectFunctionCall2(hashint8extended,
                               Int64GetDatum(keyOf(DocumentCpf, PG_GETARG_DATUM(0)).position),
                               PG_GETARG_DATUM(1));
}

PG_FUNCTION_INFO_V1(cnpj_text_hash_extended);
Datum cnpj_text_hash_extended(PG_FUNCTION_ARGS)
{
    return DirectFunctionCall2(hashint8extended,
                               Int64GetDatum(keyOf(DocumentCnpj, PG_GETARG_DATUM(0)).position),
                               PG_GETARG_DATUM(1));
}
