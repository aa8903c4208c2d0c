/* SPDX-License-Identifier: MIT */
/*
 * The rules on any text, read as leniently as the command line reads it:
 * the caption, whether it is a valid number of a kind, the explanation as
 * --json writes it, the number itself, and the repair.
 */
#include "Extension.h"

#include "mb/pg_wchar.h"
#include "utils/builtins.h"
#include "utils/jsonb.h"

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

static Datum loosely(FunctionCallInfo fcinfo, DocumentKind kind)
{
    text *t = PG_GETARG_TEXT_PP(0);
    int64_t value;

    if (!documentReadLoosely(kind, VARDATA_ANY(t), VARSIZE_ANY_EXHDR(t), &value))
        PG_RETURN_NULL();
    PG_RETURN_INT64(value);
}

PG_FUNCTION_INFO_V1(cpf_de);
Datum cpf_de(PG_FUNCTION_ARGS)
{
    return loosely(fcinfo, DocumentCpf);
}

PG_FUNCTION_INFO_V1(cnpj_de);
Datum cnpj_de(PG_FUNCTION_ARGS)
{
    return loosely(fcinfo, DocumentCnpj);
}

PG_FUNCTION_INFO_V1(validador_reparo);
Datum validador_reparo(PG_FUNCTION_ARGS)
{
    text *t = PG_GETARG_TEXT_PP(0);
    char repair[14];
    size_t length = documentRepair(VARDATA_ANY(t), VARSIZE_ANY_EXHDR(t), repair);

    if (length == 0)
        PG_RETURN_NULL();
    PG_RETURN_TEXT_P(cstring_to_text_with_len(repair, (int)length));
}
