/* SPDX-License-Identifier: MIT */
/*
 * A CNPJ's structure: its root (the company's 8 characters), its order (the
 * establishment's 4, 0001 for the head office), and every branch of a root
 * as one range of the b-tree, which a planner support function gives the
 * index as its condition.
 */
#include "Extension.h"

#include "access/stratnum.h"
#include "catalog/pg_type.h"
#include "nodes/makefuncs.h"
#include "nodes/nodeFuncs.h"
#include "nodes/supportnodes.h"
#include "utils/builtins.h"
#include "utils/lsyscache.h"

static text *part(int64 value, int from, int length)
{
    char characters[DOCUMENT_TEXT_SIZE];

    documentWrite(DocumentCnpj, value, false, characters);
    return cstring_to_text_with_len(characters + from, length);
}

PG_FUNCTION_INFO_V1(cnpj_raiz);
Datum cnpj_raiz(PG_FUNCTION_ARGS)
{
    PG_RETURN_TEXT_P(part(PG_GETARG_INT64(0), 0, DOCUMENT_ROOT_LENGTH));
}

PG_FUNCTION_INFO_V1(cnpj_ordem);
Datum cnpj_ordem(PG_FUNCTION_ARGS)
{
    PG_RETURN_TEXT_P(part(PG_GETARG_INT64(0), DOCUMENT_ROOT_LENGTH, DOCUMENT_ORDER_LENGTH));
}

PG_FUNCTION_INFO_V1(cnpj_matriz);
Datum cnpj_matriz(PG_FUNCTION_ARGS)
{
    char characters[DOCUMENT_TEXT_SIZE];

    documentWrite(DocumentCnpj, PG_GETARG_INT64(0), false, characters);
    PG_RETURN_BOOL(memcmp(characters + DOCUMENT_ROOT_LENGTH, "0001", DOCUMENT_ORDER_LENGTH) == 0);
}

/* The root's range, or the error for a text that is no root: a root is
 * what the query asks for, not data. */
static void rootRange(text *root, int64_t *first, int64_t *last)
{
    if (!documentRootRange(VARDATA_ANY(root), VARSIZE_ANY_EXHDR(root), first, last))
        ereport(ERROR,
                (errcode(ERRCODE_INVALID_TEXT_REPRESENTATION),
                 errmsg_internal(tr("raiz de CNPJ inválida: \"%s\""), text_to_cstring(root)),
                 errdetail_internal("%s", tr("A raiz de um CNPJ são os seus 8 primeiros "
                                             "caracteres, como 11222333 ou 11.222.333."))));
}

PG_FUNCTION_INFO_V1(cnpj_da_raiz);
Datum cnpj_da_raiz(PG_FUNCTION_ARGS)
{
    int64 value = PG_GETARG_INT64(0);
    int64_t first;
    int64_t last;

    rootRange(PG_GETARG_TEXT_PP(1), &first, &last);
    PG_RETURN_BOOL(value >= first && value <= last);
}

static Expr *bound(Oid opfamily, int strategy, Node *column, int64_t value, Oid type)
{
    Oid op = get_opfamily_member(opfamily, type, type, strategy);

    if (!OidIsValid(op))
        return NULL;
    return make_opclause(op, BOOLOID, false, (Expr *)copyObject(column),
                         (Expr *)makeConst(type, -1, InvalidOid, sizeof(int64), Int64GetDatum(value),
                                           false, true),
                         InvalidOid, InvalidOid);
}

/*
 * cnpj_da_raiz(column, constant) as the index's condition: column >= the
 * root's first value AND column <= its last, exact, so no row is checked
 * again. A root that is a parameter of a generic plan is left to the
 * function.
 */
PG_FUNCTION_INFO_V1(cnpj_da_raiz_support);
Datum cnpj_da_raiz_support(PG_FUNCTION_ARGS)
{
    Node *request = (Node *)PG_GETARG_POINTER(0);
    SupportRequestIndexCondition *req;
    List *args;
    Node *root;
    Oid type;
    int64_t first;
    int64_t last;
    Expr *from;
    Expr *to;

    if (!IsA(request, SupportRequestIndexCondition))
        PG_RETURN_POINTER(NULL);
    req = (SupportRequestIndexCondition *)request;
    if (req->indexarg != 0 || (!is_funcclause(req->node) && !is_opclause(req->node)))
        PG_RETURN_POINTER(NULL);
    args = is_funcclause(req->node) ? ((FuncExpr *)req->node)->args : ((OpExpr *)req->node)->args;
    if (list_length(args) != 2)
        PG_RETURN_POINTER(NULL);
    root = (Node *)lsecond(args);
    if (!IsA(root, Const) || ((Const *)root)->constisnull)
        PG_RETURN_POINTER(NULL);
    type = exprType((Node *)linitial(args));
    rootRange(DatumGetTextPP(((Const *)root)->constvalue), &first, &last);
    from = bound(req->opfamily, BTGreaterEqualStrategyNumber, (Node *)linitial(args), first, type);
    to = bound(req->opfamily, BTLessEqualStrategyNumber, (Node *)linitial(args), last, type);
    if (from == NULL || to == NULL)
        PG_RETURN_POINTER(NULL);
    req->lossy = false;
    PG_RETURN_POINTER(list_make2(from, to));
}
