/* SPDX-License-Identifier: MIT */
/*
 * The extension's messages, written in Portuguese and translated through
 * gettext in the extension's own text domain (po/), by lc_messages: the
 * reason a text is refused as a sentence, in the words of the text as it is
 * written, and the number it hides as a hint.
 */
#ifndef _GNU_SOURCE
#  define _GNU_SOURCE /* dladdr */
#endif
#include "Extension.h"

#include <dlfcn.h>

#include "mb/pg_wchar.h"

/*
 * The catalogues are installed beside the library, at VALIDADOR_LOCALE_DIR
 * from its folder: pg_bindtextdomain would look in the server's own locale
 * folder, which a library installed under another root (Debian's
 * extension_destdir, a user's prefix) never reaches. The translations come
 * as UTF-8 and are converted like the Portuguese ones.
 */
void _PG_init(void);
void _PG_init(void)
{
#ifdef ENABLE_NLS
    Dl_info library;

    if (dladdr((void *)_PG_init, &library) != 0 && library.dli_fname != NULL)
    {
        char folder[MAXPGPATH];
        char catalogues[MAXPGPATH];

        strlcpy(folder, library.dli_fname, sizeof folder);
        get_parent_directory(folder);
        snprintf(catalogues, sizeof catalogues, "%s/%s", folder, VALIDADOR_LOCALE_DIR);
        canonicalize_path(catalogues);
        bindtextdomain(VALIDADOR_TEXTDOMAIN, catalogues);
        bind_textdomain_codeset(VALIDADOR_TEXTDOMAIN, "UTF-8");
    }
#endif
}

static const char *inDatabaseEncoding(const char *utf8)
{
    return pg_any_to_server(utf8, strlen(utf8), PG_UTF8);
}

const char *tr(const char *message)
{
    return inDatabaseEncoding(dgettext(VALIDADOR_TEXTDOMAIN, message));
}

const char *trn(const char *singular, const char *plural, unsigned long n)
{
    return inDatabaseEncoding(dngettext(VALIDADOR_TEXTDOMAIN, singular, plural, n));
}

static const char *kindName(DocumentKind kind)
{
    return kind == DocumentCpf ? "CPF" : "CNPJ";
}

static const char *otherKindName(DocumentKind kind)
{
    return kind == DocumentCpf ? "CNPJ" : "CPF";
}

static int kindLength(DocumentKind kind)
{
    return kind == DocumentCpf ? 11 : 14;
}

static char *detailOf(DocumentKind kind, const DocumentReading *r)
{
    switch (r->refusal)
    {
    case RefusalCheckDigits:
        return psprintf(tr("Os dígitos verificadores de %s deveriam ser %s."), r->base, r->expected);
    case RefusalRepeated:
        return pstrdup(tr("Um número de um só dígito repetido nunca é emitido."));
    case RefusalLowerCase:
        return pstrdup(tr("Um CNPJ escrito sem a máscara tem as letras em maiúsculas."));
    case RefusalOtherLength:
        return psprintf(tr("Tem %d dígitos, o tamanho de um %s: um %s tem %d."), r->count,
                        otherKindName(kind), kindName(kind), kindLength(kind));
    case RefusalLength:
        return psprintf(trn("Tem %d dígito: um %s tem %d.", "Tem %d dígitos: um %s tem %d.",
                            (unsigned long)r->count),
                        r->count, kindName(kind), kindLength(kind));
    case RefusalNoDigits:
        return pstrdup(tr("Não tem dígito algum."));
    case RefusalNotAlone:
        return kind == DocumentCpf
                ? pstrdup(tr("Não está escrito só como o número: um cpf se escreve com os 11 "
                             "dígitos, ou na máscara 000.000.000-00."))
                : pstrdup(tr("Não está escrito só como o número: um cnpj se escreve com os 14 "
                             "caracteres, ou na máscara 00.000.000/0000-00."));
    case RefusalOtherKind:
        return kind == DocumentCpf ? pstrdup(tr("É um CNPJ válido, não um CPF."))
                                   : pstrdup(tr("É um CPF válido, não um CNPJ."));
    case RefusalScientific:
        return pstrdup(tr("Está em notação científica, como uma planilha escreve um número "
                          "grande: os dígitos depois dos primeiros se perderam."));
    case RefusalDecimalPart:
        return pstrdup(tr("Tem casa decimal, como um número que passou por uma planilha."));
    case RefusalNegative:
        return psprintf(tr("Um %s nunca é negativo."), kindName(kind));
    case RefusalNotANumber:
    case RefusalNone:
        break;
    }
    return kind == DocumentCpf
            ? pstrdup(tr("Um CPF são 11 dígitos, sem letras."))
            : pstrdup(tr("Um CNPJ são 12 letras ou dígitos e dois dígitos verificadores."));
}

static char *hintOf(const DocumentReading *r)
{
    if (r->hint[0] == '\0')
        return NULL;
    switch (r->refusal)
    {
    case RefusalNotAlone:
        return psprintf(tr("O número sozinho: %s."), r->hint);
    case RefusalLowerCase:
        return psprintf(tr("Em maiúsculas: %s."), r->hint);
    default:
        return psprintf(tr("Talvez seja %s."), r->hint);
    }
}

void refuseText(DocumentKind kind, const char *shown, const DocumentReading *reading)
{
    const char *message = kind == DocumentCpf ? tr("CPF inválido: \"%s\"") : tr("CNPJ inválido: \"%s\"");
    char *hint = hintOf(reading);

    ereport(ERROR,
            (errcode(ERRCODE_INVALID_TEXT_REPRESENTATION),
             errmsg_internal(message, shown),
             errdetail_internal("%s", detailOf(kind, reading)),
             hint != NULL ? errhint("%s", hint) : 0));
    pg_unreachable();
}

void refuseBinary(DocumentKind kind)
{
    ereport(ERROR,
            (errcode(ERRCODE_INVALID_BINARY_REPRESENTATION),
             errmsg_internal("%s", kind == DocumentCpf ? tr("valor binário de CPF inválido")
                                                       : tr("valor binário de CNPJ inválido"))));
    pg_unreachable();
}
