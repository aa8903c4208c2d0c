/* SPDX-License-Identifier: MIT */
/*
 * The extension's functions as PostgreSQL calls them: the types cpf and
 * cnpj (input, output, send, receive, casts) and the rules' functions on
 * text. Written in C, so that ereport's jump out of a function passes no
 * C++ frame; everything that reads or writes a number is in Documents.cpp,
 * which neither allocates nor raises.
 */
#include "postgres.h"

#include "fmgr.h"
#include "libpq/pqformat.h"
#include "mb/pg_wchar.h"
#include "utils/builtins.h"
#include "utils/jsonb.h"

#include "Documents.h"

PG_MODULE_MAGIC;

/* What PostgreSQL's own messages need: the text of a constant (UTF-8) in
 * the database's encoding. */
static const char *inDatabaseEncoding(const char *utf8)
{
    return pg_any_to_server(utf8, strlen(utf8), PG_UTF8);
}

static void refuse(DocumentKind kind, const char *text, const DocumentReading *reading)
        pg_attribute_noreturn();

static void refuse(DocumentKind kind, const char *text, const DocumentReading *reading)
{
    const char *prefix = kind == DocumentCpf ? "CPF inválido" : "CNPJ inválido";

    ereport(ERROR,
            (errcode(ERRCODE_INVALID_TEXT_REPRESENTATION),
             errmsg("%s: \"%s\"", inDatabaseEncoding(prefix), text),
             errdetail("%s", inDatabaseEncoding(reading->detail)),
             reading->hint[0] != '\0' ? errhint("%s", reading->hint) : 0));
    pg_unreachable();
}

static int64 readOrRefuse(DocumentKind kind, const char *text, size_t length, const char *shown)
{
    DocumentReading reading;

    if (!documentRead(kind, text, length, &reading))
        refuse(kind, shown, &reading);
    return reading.value;
}

static Datum writeText(DocumentKind kind, int64 value, bool masked)
{
    char buffer[DOCUMENT_TEXT_SIZE];
    size_t length = documentWrite(kind, value, masked, buffer);

    return PointerGetDatum(cstring_to_text_with_len(buffer, (int)length));
}

static Datum receive(DocumentKind kind, StringInfo message)
{
    int64 value = pq_getmsgint64(message);

    if (!documentValueHolds(kind, value))
        ereport(ERROR,
                (errcode(ERRCODE_INVALID_BINARY_REPRESENTATION),
                 errmsg("%s",
                        inDatabaseEncoding(kind == DocumentCpf
                                                   ? "valor binário de CPF inválido"
                                                   : "valor binário de CNPJ inválido"))));
    return Int64GetDatum(value);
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
    const char *bytes = VARDATA_ANY(t);
    size_t length = VARSIZE_ANY_EXHDR(t);
    DocumentReading reading;

    if (!documentRead(kind, bytes, length, &reading))
        refuse(kind, text_to_cstring(t), &reading);
    return Int64GetDatum(reading.value);
}

static Datum fromInteger(DocumentKind kind, int64 number)
{
    DocumentReading reading;

    if (!documentReadInteger(kind, number, &reading))
        refuse(kind, psprintf(INT64_FORMAT, number), &reading);
    return Int64GetDatum(reading.value);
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

PG_FUNCTION_INFO_V1(cpf_recv);
Datum cpf_recv(PG_FUNCTION_ARGS)
{
    return receive(DocumentCpf, (StringInfo)PG_GETARG_POINTER(0));
}

PG_FUNCTION_INFO_V1(cnpj_recv);
Datum cnpj_recv(PG_FUNCTION_ARGS)
{
    return receive(DocumentCnpj, (StringInfo)PG_GETARG_POINTER(0));
}

PG_FUNCTION_INFO_V1(cpf_send);
Datum cpf_send(PG_FUNCTION_ARGS)
{
    return send(PG_GETARG_INT64(0));
}

PG_FUNCTION_INFO_V1(cnpj_send);
Datum cnpj_send(PG_FUNCTION_ARGS)
{
    return send(PG_GETARG_INT64(0));
}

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

/* The last text the rules' functions answered in this backend, which runs
 * them on one thread; each parallel worker is a process with its own. */
static TextMemory lastText;

PG_FUNCTION_INFO_V1(validador_resposta);
Datum validador_resposta(PG_FUNCTION_ARGS)
{
    text *t = packedText(PG_GETARG_DATUM(0));
    size_t length;
    const char *caption = textCaption(&lastText, VARDATA_ANY(t), VARSIZE_ANY_EXHDR(t), &length);

    PG_RETURN_TEXT_P(cstring_to_text_with_len(caption, (int)length));
}

PG_FUNCTION_INFO_V1(cpf_valido);
Datum cpf_valido(PG_FUNCTION_ARGS)
{
    text *t = packedText(PG_GETARG_DATUM(0));

    PG_RETURN_BOOL(textIsCpf(&lastText, VARDATA_ANY(t), VARSIZE_ANY_EXHDR(t)));
}

PG_FUNCTION_INFO_V1(cnpj_valido);
Datum cnpj_valido(PG_FUNCTION_ARGS)
{
    text *t = packedText(PG_GETARG_DATUM(0));

    PG_RETURN_BOOL(textIsCnpj(&lastText, VARDATA_ANY(t), VARSIZE_ANY_EXHDR(t)));
}

PG_FUNCTION_INFO_V1(validador_explicar);
Datum validador_explicar(PG_FUNCTION_ARGS)
{
    text *t = PG_GETARG_TEXT_PP(0);
    size_t length = VARSIZE_ANY_EXHDR(t);
    char *json = palloc_extended(textExplainRoom(length), MCXT_ALLOC_HUGE);

    /*
	 * A UTF8 database holds only UTF-8, and one in SQL_ASCII holds bytes, as
	 * the command line reads them; any other encoding's text is kept as it
	 * is, valid in that encoding.
	 */
    bool bytes = GetDatabaseEncoding() == PG_SQL_ASCII || GetDatabaseEncoding() == PG_UTF8;

    textExplain(VARDATA_ANY(t), length, bytes, json);
    return DirectFunctionCall1(jsonb_in, CStringGetDatum(json));
}
