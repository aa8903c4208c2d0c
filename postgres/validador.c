/* SPDX-License-Identifier: MIT */
/*
 * The types cpf and cnpj as PostgreSQL calls them: input, output, send,
 * receive and the casts. Written in C, so that ereport's jump out of a
 * function passes no C++ frame; everything that reads or writes a number is
 * in Documents.cpp, which neither allocates nor raises.
 */
#include "Extension.h"

#include "libpq/pqformat.h"
#include "utils/builtins.h"
#include "utils/numeric.h"

PG_MODULE_MAGIC;

static int64 readOrRefuse(DocumentKind kind, const char *text, size_t length, const char *shown)
{
    DocumentReading reading;

    if (!documentRead(kind, text, length, &reading))
        refuseText(kind, shown, &reading);
    return reading.value;
}

static Datum writeText(DocumentKind kind, int64 value, bool masked)
{
    char buffer[DOCUMENT_TEXT_SIZE];
    size_t length = documentWrite(kind, value, masked, buffer);

    return PointerGetDatum(cstring_to_text_with_len(buffer, (int)length));
}

static Datum send(int64 value)
{
    StringInfoData buffer;

    pq_begintypsend(&buffer);
    pq_sendint64(&buffer, value);
    return PointerGetDatum(pq_endtypsend(&buffer));
}

static Datum fromText(DocumentKind kind, text *t)
{
    DocumentReading reading;

    if (!documentRead(kind, VARDATA_ANY(t), VARSIZE_ANY_EXHDR(t), &reading))
        refuseText(kind, text_to_cstring(t), &reading);
    return Int64GetDatum(reading.value);
}

static Datum fromInteger(DocumentKind kind, int64 number)
{
    DocumentReading reading;

    if (!documentReadInteger(kind, number, &reading))
        refuseText(kind, psprintf(INT64_FORMAT, number), &reading);
    return Int64GetDatum(reading.value);
}

/* A numeric with no fraction, as the integer it is; any other is refused
 * with its reason, as the text of its digits would be. */
static Datum fromNumeric(DocumentKind kind, Datum number)
{
    Datum whole = DirectFunctionCall2(numeric_trunc, number, Int32GetDatum(0));
    char *shown = DatumGetCString(DirectFunctionCall1(numeric_out, number));

    if (DatumGetInt32(DirectFunctionCall2(numeric_cmp, number, whole)) != 0)
    {
        DocumentReading reading;

        documentRead(kind, shown, strlen(shown), &reading);
        reading.refusal = RefusalDecimalPart;
        reading.hint[0] = '\0';
        refuseText(kind, shown, &reading);
    }
    if (DatumGetBool(DirectFunctionCall2(numeric_lt, whole, DirectFunctionCall1(int8_numeric, Int64GetDatum(0)))))
    {
        DocumentReading reading;

        documentReadInteger(kind, -1, &reading);
        refuseText(kind, shown, &reading);
    }
    /* Past a bigint: the length of its digits is the reason. */
    if (DatumGetBool(DirectFunctionCall2(numeric_gt, whole, DirectFunctionCall1(int8_numeric, Int64GetDatum(PG_INT64_MAX)))))
        return Int64GetDatum(readOrRefuse(kind, shown, strlen(shown), shown));
    return fromInteger(kind, DatumGetInt64(DirectFunctionCall1(numeric_int8, whole)));
}

PG_FUNCTION_INFO_V1(cpf_in);
Datum cpf_in(PG_FUNCTION_ARGS)
{
    char *text = PG_GETARG_CSTRING(0);

    PG_RETURN_INT64(readOrRefuse(DocumentCpf, text, strlen(text), text));
}

PG_FUNCTION_INFO_V1(cnpj_in);
Datum cnpj_in(PG_FUNCTION_ARGS)
{
    char *text = PG_GETARG_CSTRING(0);

    PG_RETURN_INT64(readOrRefuse(DocumentCnpj, text, strlen(text), text));
}

PG_FUNCTION_INFO_V1(cpf_out);
Datum cpf_out(PG_FUNCTION_ARGS)
{
    char *buffer = palloc(DOCUMENT_TEXT_SIZE);

    documentWrite(DocumentCpf, PG_GETARG_INT64(0), true, buffer);
    PG_RETURN_CSTRING(buffer);
}

PG_FUNCTION_INFO_V1(cnpj_out);
Datum cnpj_out(PG_FUNCTION_ARGS)
{
    char *buffer = palloc(DOCUMENT_TEXT_SIZE);

    documentWrite(DocumentCnpj, PG_GETARG_INT64(0), true, buffer);
    PG_RETURN_CSTRING(buffer);
}

/* A CPF's binary form is the integer of its 11 digits, in every version. */
PG_FUNCTION_INFO_V1(cpf_recv);
Datum cpf_recv(PG_FUNCTION_ARGS)
{
    int64 value = pq_getmsgint64((StringInfo)PG_GETARG_POINTER(0));

    if (!documentValueHolds(DocumentCpf, value))
        refuseBinary(DocumentCpf);
    PG_RETURN_INT64(value);
}

PG_FUNCTION_INFO_V1(cpf_send);
Datum cpf_send(PG_FUNCTION_ARGS)
{
    return send(PG_GETARG_INT64(0));
}

/* Version 1.0's binary form of a CNPJ, the stored base-36 integer: kept for
 * a database that has not been updated yet. */
PG_FUNCTION_INFO_V1(cnpj_recv);
Datum cnpj_recv(PG_FUNCTION_ARGS)
{
    int64 value = pq_getmsgint64((StringInfo)PG_GETARG_POINTER(0));

    if (!documentValueHolds(DocumentCnpj, value))
        refuseBinary(DocumentCnpj);
    PG_RETURN_INT64(value);
}

PG_FUNCTION_INFO_V1(cnpj_send);
Datum cnpj_send(PG_FUNCTION_ARGS)
{
    return send(PG_GETARG_INT64(0));
}

/* From 1.1 on: a numeric CNPJ as its number, one with letters as minus its
 * base in base 36. */
PG_FUNCTION_INFO_V1(cnpj_recv_number);
Datum cnpj_recv_number(PG_FUNCTION_ARGS)
{
    int64 wire = pq_getmsgint64((StringInfo)PG_GETARG_POINTER(0));
    int64_t value;

    if (!documentCnpjFromWire(wire, &value))
        refuseBinary(DocumentCnpj);
    PG_RETURN_INT64(value);
}

PG_FUNCTION_INFO_V1(cnpj_send_number);
Datum cnpj_send_number(PG_FUNCTION_ARGS)
{
    return send(documentCnpjWire(PG_GETARG_INT64(0)));
}

/* Casts from text, varchar and char(n): the same reading as the input. */
PG_FUNCTION_INFO_V1(cpf_from_text);
Datum cpf_from_text(PG_FUNCTION_ARGS)
{
    return fromText(DocumentCpf, PG_GETARG_TEXT_PP(0));
}

PG_FUNCTION_INFO_V1(cnpj_from_text);
Datum cnpj_from_text(PG_FUNCTION_ARGS)
{
    return fromText(DocumentCnpj, PG_GETARG_TEXT_PP(0));
}

PG_FUNCTION_INFO_V1(cpf_from_bigint);
Datum cpf_from_bigint(PG_FUNCTION_ARGS)
{
    return fromInteger(DocumentCpf, PG_GETARG_INT64(0));
}

PG_FUNCTION_INFO_V1(cnpj_from_bigint);
Datum cnpj_from_bigint(PG_FUNCTION_ARGS)
{
    return fromInteger(DocumentCnpj, PG_GETARG_INT64(0));
}

PG_FUNCTION_INFO_V1(cpf_from_integer);
Datum cpf_from_integer(PG_FUNCTION_ARGS)
{
    return fromInteger(DocumentCpf, PG_GETARG_INT32(0));
}

PG_FUNCTION_INFO_V1(cnpj_from_integer);
Datum cnpj_from_integer(PG_FUNCTION_ARGS)
{
    return fromInteger(DocumentCnpj, PG_GETARG_INT32(0));
}

PG_FUNCTION_INFO_V1(cpf_from_numeric);
Datum cpf_from_numeric(PG_FUNCTION_ARGS)
{
    return fromNumeric(DocumentCpf, PG_GETARG_DATUM(0));
}

PG_FUNCTION_INFO_V1(cnpj_from_numeric);
Datum cnpj_from_numeric(PG_FUNCTION_ARGS)
{
    return fromNumeric(DocumentCnpj, PG_GETARG_DATUM(0));
}

PG_FUNCTION_INFO_V1(cpf_to_text);
Datum cpf_to_text(PG_FUNCTION_ARGS)
{
    return writeText(DocumentCpf, PG_GETARG_INT64(0), true);
}

PG_FUNCTION_INFO_V1(cnpj_to_text);
Datum cnpj_to_text(PG_FUNCTION_ARGS)
{
    return writeText(DocumentCnpj, PG_GETARG_INT64(0), true);
}

PG_FUNCTION_INFO_V1(cpf_digitos);
Datum cpf_digitos(PG_FUNCTION_ARGS)
{
    return writeText(DocumentCpf, PG_GETARG_INT64(0), false);
}

PG_FUNCTION_INFO_V1(cnpj_digitos);
Datum cnpj_digitos(PG_FUNCTION_ARGS)
{
    return writeText(DocumentCnpj, PG_GETARG_INT64(0), false);
}

PG_FUNCTION_INFO_V1(cpf_mascarado);
Datum cpf_mascarado(PG_FUNCTION_ARGS)
{
    char buffer[DOCUMENT_TEXT_SIZE];
    size_t length = documentWritePartial(PG_GETARG_INT64(0), buffer);

    PG_RETURN_TEXT_P(cstring_to_text_with_len(buffer, (int)length));
}
