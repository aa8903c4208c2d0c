/* SPDX-License-Identifier: MIT */
/* The C library inside a CPython module: one text at a time, and whole
 * columns in the library's batch layout, one call each, with the GIL
 * released while the texts are copied into that layout and checked. The
 * package's Python code (validador/__init__.py) makes NumPy arrays and
 * pandas objects of the bytes these functions return. */

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <validador.h>

#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum { Answers = 5, Reasons = VALIDADOR_MOTIVO_OUTRO_TIPO + 1 };

/* The library's constant texts as Python strings, made once. */
static PyObject *captions[Answers];
static PyObject *kindNames[3];
static PyObject *reasonCodes[Reasons];
static PyObject *reasonWords[Reasons];

static PyObject *tupleOf(PyObject **items, int n)
{
    PyObject *tuple = PyTuple_New(n);
    if (!tuple)
        return NULL;
    for (int i = 0; i < n; ++i) {
        Py_INCREF(items[i]);
        PyTuple_SET_ITEM(tuple, i, items[i]);
    }
    return tuple;
}

static int makeConstants(PyObject *module)
{
    for (int r = 0; r < Answers; ++r) {
        if (!(captions[r] = PyUnicode_InternFromString(validador_titulo(r))))
            return -1;
    }
    Py_INCREF(Py_None);
    kindNames[0] = Py_None;
    if (!(kindNames[1] = PyUnicode_InternFromString(validador_nome_do_tipo(VALIDADOR_TIPO_CPF)))
        || !(kindNames[2] = PyUnicode_InternFromString(validador_nome_do_tipo(VALIDADOR_TIPO_CNPJ))))
        return -1;
    for (int m = 0; m < Reasons; ++m) {
        const char *code = validador_codigo(m);
        if (code) {
            reasonCodes[m] = PyUnicode_InternFromString(code);
        } else {
            Py_INCREF(Py_None);
            reasonCodes[m] = Py_None;
        }
        reasonWords[m] = PyUnicode_FromString(validador_palavras(m));
        if (!reasonCodes[m] || !reasonWords[m])
            return -1;
    }
    /* In the order of the codes the batches return. */
    if (PyModule_AddObject(module, "CAPTIONS", tupleOf(captions, Answers)) < 0
        || PyModule_AddObject(module, "KINDS", tupleOf(kindNames, 3)) < 0
        || PyModule_AddObject(module, "REASON_CODES", tupleOf(reasonCodes, Reasons)) < 0
        || PyModule_AddObject(module, "REASON_WORDS", tupleOf(reasonWords, Reasons)) < 0
        || PyModule_AddIntConstant(module, "MISSING", VALIDADOR_AUSENTE) < 0
        || PyModule_AddIntConstant(module, "NUMBER_WIDTH", VALIDADOR_LARGURA_DO_NUMERO) < 0
        || PyModule_AddIntConstant(module, "FORMATTED_WIDTH", VALIDADOR_LARGURA_DO_FORMATADO) < 0
        || PyModule_AddStringConstant(module, "VERSION", validador_versao()) < 0
        || PyModule_AddStringConstant(module, "KERNEL", validador_kernel()) < 0)
        return -1;
    return 0;
}

/* The bytes of one text: a str as UTF-8, bytes as they are. */
static int bytesOf(PyObject *text, const char **data, Py_ssize_t *size)
{
    if (PyUnicode_Check(text)) {
        *data = PyUnicode_AsUTF8AndSize(text, size);
        return *data ? 0 : -1;
    }
    if (PyBytes_Check(text)) {
        *data = PyBytes_AS_STRING(text);
        *size = PyBytes_GET_SIZE(text);
        return 0;
    }
    PyErr_Format(PyExc_TypeError, "texto must be str or bytes, not %.100s", Py_TYPE(text)->tp_name);
    return -1;
}

static int kindArgument(int kind)
{
    if (kind < VALIDADOR_TIPO_AUTO || kind > VALIDADOR_TIPO_CNPJ) {
        PyErr_SetString(PyExc_ValueError, "kind must be 0 (auto), 1 (cpf) or 2 (cnpj)");
        return -1;
    }
    return 0;
}

static PyObject *verificar(PyObject *self, PyObject *text)
{
    (void)self;
    const char *data;
    Py_ssize_t size;
    if (bytesOf(text, &data, &size) < 0)
        return NULL;
    PyObject *caption = captions[validador_verificar(data, (size_t)size)];
    Py_INCREF(caption);
    return caption;
}

/* A fixed-width field padded with NULs as a str, None when empty. */
static PyObject *fieldText(const char *field, size_t width)
{
    if (field[0] == '\0')
        Py_RETURN_NONE;
    size_t size = 0;
    while (size < width && field[size] != '\0')
        ++size;
    return PyUnicode_DecodeASCII(field, (Py_ssize_t)size, NULL);
}

/* (answer, kind, valid, reason, repair, formatted, leading_zeros,
 *  alphanumeric, reason's words), for the package's Explicacao. */
static PyObject *explicar(PyObject *self, PyObject *args)
{
    (void)self;
    PyObject *text;
    int kind;
    if (!PyArg_ParseTuple(args, "Oi", &text, &kind) || kindArgument(kind) < 0)
        return NULL;
    const char *data;
    Py_ssize_t size;
    if (bytesOf(text, &data, &size) < 0)
        return NULL;
    validador_explicacao e;
    e.tamanho = sizeof e;
    if (validador_explicar(data, (size_t)size, kind, &e) != VALIDADOR_OK)
        return PyErr_Format(PyExc_SystemError, "validador_explicar refused its arguments");
    PyObject *repair = fieldText(e.reparo, sizeof e.reparo);
    PyObject *formatted = fieldText(e.formatado, sizeof e.formatado);
    PyObject *zeros = fieldText(e.zeros, sizeof e.zeros);
    PyObject *result = NULL;
    if (repair && formatted && zeros)
        result = Py_BuildValue("(OOOOOOOOO)", captions[e.resultado], kindNames[e.tipo],
                               e.valido ? Py_True : Py_False, reasonCodes[e.motivo], repair,
                               formatted, zeros, e.alfanumerico ? Py_True : Py_False,
                               reasonWords[e.motivo]);
    Py_XDECREF(repair);
    Py_XDECREF(formatted);
    Py_XDECREF(zeros);
    return result;
}

/* ---- Columns ---- */

/* A column as the caller gave it, read with the GIL held: where each text's
 * bytes are (the objects held until the GIL is back), or the buffer of a
 * NumPy array of fixed-width strings. */
typedef struct Column {
    Py_ssize_t n;
    const char **data;
    int64_t *sizes; /* -1 for a missing value */
    PyObject **held;
    PyObject *fast; /* the sequence the items came from */
    Py_buffer view;
    int hasView;
    char unit; /* 'O' objects, 'w' UCS4 of `width` units, 's' bytes of `width` */
    Py_ssize_t width;
} Column;

static void releaseColumn(Column *c)
{
    if (c->held) {
        for (Py_ssize_t i = 0; i < c->n; ++i)
            Py_XDECREF(c->held[i]);
    }
    PyMem_Free(c->held);
    PyMem_Free(c->data);
    PyMem_Free(c->sizes);
    Py_XDECREF(c->fast);
    if (c->hasView)
        PyBuffer_Release(&c->view);
}

static int isMissing(PyObject *item, PyObject *missing)
{
    if (item == Py_None)
        return 1;
    if (PyFloat_Check(item))
        return isnan(PyFloat_AS_DOUBLE(item));
    const Py_ssize_t count = PyTuple_GET_SIZE(missing);
    for (Py_ssize_t j = 0; j < count; ++j) {
        if (item == PyTuple_GET_ITEM(missing, j))
            return 1;
    }
    return 0;
}

/* The unit of a buffer's format: "O", "5w", "<5w", "5s"... */
static char unitOf(const char *format, Py_ssize_t itemsize, Py_ssize_t *width)
{
    if (!format)
        return 0;
    while (*format == '<' || *format == '=' || *format == '@' || *format == '|')
        ++format;
    while (*format >= '0' && *format <= '9')
        ++format;
    if (format[0] == 'O' && format[1] == '\0' && itemsize == sizeof(PyObject *)) {
        *width = 0;
        return 'O';
    }
    if (format[0] == 'w' && format[1] == '\0' && itemsize % 4 == 0) {
        *width = itemsize / 4;
        return 'w';
    }
    if (format[0] == 's' && format[1] == '\0') {
        *width = itemsize;
        return 's';
    }
    return 0;
}

static int readColumn(PyObject *texts, PyObject *missing, Column *c)
{
    memset(c, 0, sizeof *c);
    PyObject **items = NULL;
    if (PyObject_CheckBuffer(texts) && !PyBytes_Check(texts) && !PyByteArray_Check(texts)) {
        if (PyObject_GetBuffer(texts, &c->view, PyBUF_FORMAT | PyBUF_C_CONTIGUOUS) < 0)
            return -1;
        c->hasView = 1;
        c->unit = unitOf(c->view.format, c->view.itemsize, &c->width);
        if (!c->unit || c->view.ndim != 1) {
            PyErr_SetString(PyExc_TypeError,
                            "textos must be a one-dimensional array of objects, str or bytes");
            return -1;
        }
        c->n = c->view.shape[0];
        if (c->unit != 'O')
            return 0;
        items = (PyObject **)c->view.buf;
    } else {
        if (PyUnicode_Check(texts) || PyBytes_Check(texts) || PyByteArray_Check(texts)) {
            PyErr_SetString(PyExc_TypeError, "textos must be a sequence of texts, not one text");
            return -1;
        }
        if (!(c->fast = PySequence_Fast(texts, "textos must be a sequence of texts")))
            return -1;
        c->unit = 'O';
        c->n = PySequence_Fast_GET_SIZE(c->fast);
        items = PySequence_Fast_ITEMS(c->fast);
    }
    const size_t n = (size_t)c->n;
    c->data = PyMem_Malloc((n ? n : 1) * sizeof *c->data);
    c->sizes = PyMem_Malloc((n ? n : 1) * sizeof *c->sizes);
    c->held = PyMem_Calloc(n ? n : 1, sizeof *c->held);
    if (!c->data || !c->sizes || !c->held) {
        PyErr_NoMemory();
        return -1;
    }
    for (size_t i = 0; i < n; ++i) {
        PyObject *item = items[i];
        if (item == NULL || isMissing(item, missing)) {
            c->sizes[i] = -1;
            continue;
        }
        /* Numbers and the like as str() writes them: 1234567890.0 keeps
         * the decimal part that the rules look for. */
        PyObject *text;
        if (PyUnicode_Check(item) || PyBytes_Check(item)) {
            Py_INCREF(item);
            text = item;
        } else if (!(text = PyObject_Str(item))) {
            return -1;
        }
        c->held[i] = text;
        Py_ssize_t size;
        if (bytesOf(text, &c->data[i], &size) < 0)
            return -1;
        c->sizes[i] = size;
    }
    return 0;
}

/* UTF-8 of one code point at out (room for 4); how many bytes. */
static size_t putUtf8(uint32_t u, unsigned char *out)
{
    if (u < 0x80) {
        out[0] = (unsigned char)u;
        return 1;
    }
    if (u < 0x800) {
        out[0] = (unsigned char)(0xc0 | (u >> 6));
        out[1] = (unsigned char)(0x80 | (u & 0x3f));
        return 2;
    }
    if (u > 0x10ffff)
        u = 0xfffd;
    if (u < 0x10000) {
        out[0] = (unsigned char)(0xe0 | (u >> 12));
        out[1] = (unsigned char)(0x80 | ((u >> 6) & 0x3f));
        out[2] = (unsigned char)(0x80 | (u & 0x3f));
        return 3;
    }
    out[0] = (unsigned char)(0xf0 | (u >> 18));
    out[1] = (unsigned char)(0x80 | ((u >> 12) & 0x3f));
    out[2] = (unsigned char)(0x80 | ((u >> 6) & 0x3f));
    out[3] = (unsigned char)(0x80 | (u & 0x3f));
    return 4;
}

/* The column in the library's layout, memory of its own; run without the
 * GIL. NumPy's fixed-width strings end at their first trailing NUL. */
typedef struct Layout {
    char *bytes;
    int64_t *offsets;
    uint8_t *validity;
    validador_textos texts;
} Layout;

static void freeLayout(Layout *l)
{
    free(l->bytes);
    free(l->offsets);
    free(l->validity);
}

static int makeLayout(const Column *c, Layout *l)
{
    memset(l, 0, sizeof *l);
    const size_t n = (size_t)c->n;
    size_t total = 0;
    if (c->unit == 'O') {
        for (size_t i = 0; i < n; ++i)
            total += c->sizes[i] > 0 ? (size_t)c->sizes[i] : 0;
    } else {
        total = n * (size_t)c->width * (c->unit == 'w' ? 4 : 1);
    }
    l->bytes = malloc(total ? total : 1);
    l->offsets = malloc((n + 1) * sizeof *l->offsets);
    l->validity = malloc(n / 8 + 1);
    if (!l->bytes || !l->offsets || !l->validity)
        return -1;
    memset(l->validity, 0, n / 8 + 1);
    int anyMissing = 0;
    size_t at = 0;
    l->offsets[0] = 0;
    for (size_t i = 0; i < n; ++i) {
        if (c->unit == 'O') {
            if (c->sizes[i] < 0) {
                anyMissing = 1;
            } else {
                memcpy(l->bytes + at, c->data[i], (size_t)c->sizes[i]);
                at += (size_t)c->sizes[i];
                l->validity[i / 8] |= (uint8_t)(1u << (i % 8));
            }
        } else if (c->unit == 's') {
            const char *item = (const char *)c->view.buf + i * (size_t)c->width;
            size_t size = (size_t)c->width;
            while (size > 0 && item[size - 1] == '\0')
                --size;
            memcpy(l->bytes + at, item, size);
            at += size;
            l->validity[i / 8] |= (uint8_t)(1u << (i % 8));
        } else {
            const uint32_t *item = (const uint32_t *)c->view.buf + i * (size_t)c->width;
            size_t units = (size_t)c->width;
            while (units > 0 && item[units - 1] == 0)
                --units;
            for (size_t k = 0; k < units; ++k)
                at += putUtf8(item[k], (unsigned char *)l->bytes + at);
            l->validity[i / 8] |= (uint8_t)(1u << (i % 8));
        }
        l->offsets[i + 1] = (int64_t)at;
    }
    l->texts.tamanho = sizeof l->texts;
    l->texts.n = n;
    l->texts.dados = l->bytes;
    l->texts.deslocamentos64 = l->offsets;
    l->texts.validade = anyMissing ? l->validity : NULL;
    return 0;
}

/* A bytes object of `size` bytes to be filled in, or NULL (no error) when
 * not wanted. */
static int newOutput(int wanted, size_t size, PyObject **out, char **buffer)
{
    *out = NULL;
    *buffer = NULL;
    if (!wanted)
        return 0;
    if (!(*out = PyBytes_FromStringAndSize(NULL, (Py_ssize_t)size)))
        return -1;
    *buffer = PyBytes_AS_STRING(*out);
    return 0;
}

static PyObject *noneIfNull(PyObject *o)
{
    if (o)
        return o;
    Py_RETURN_NONE;
}

/* The answers of a column: bytes, one a text (MISSING for a missing one). */
static PyObject *verificar_lote(PyObject *self, PyObject *args)
{
    (void)self;
    PyObject *texts, *missing;
    if (!PyArg_ParseTuple(args, "OO!", &texts, &PyTuple_Type, &missing))
        return NULL;
    Column c;
    PyObject *answers = NULL;
    char *answerBytes;
    if (readColumn(texts, missing, &c) < 0
        || newOutput(1, (size_t)c.n, &answers, &answerBytes) < 0) {
        releaseColumn(&c);
        Py_XDECREF(answers);
        return NULL;
    }
    int status = VALIDADOR_OK, noMemory = 0;
    Py_BEGIN_ALLOW_THREADS
    Layout l;
    if (makeLayout(&c, &l) < 0)
        noMemory = 1;
    else
        status = validador_verificar_lote(&l.texts, (uint8_t *)answerBytes);
    freeLayout(&l);
    Py_END_ALLOW_THREADS
    releaseColumn(&c);
    if (noMemory || status != VALIDADOR_OK) {
        Py_DECREF(answers);
        return noMemory ? PyErr_NoMemory()
                        : PyErr_Format(PyExc_SystemError, "validador_verificar_lote: %d", status);
    }
    return answers;
}

/* The explanations of a column: a tuple of bytes (answers, reasons,
 * alphanumeric, repairs, formatted, leading zeros), each None unless its
 * letter is in `fields` ("rmapfz"). */
static PyObject *explicar_lote(PyObject *self, PyObject *args)
{
    (void)self;
    PyObject *texts, *missing;
    int kind;
    const char *fields;
    if (!PyArg_ParseTuple(args, "OiO!s", &texts, &kind, &PyTuple_Type, &missing, &fields)
        || kindArgument(kind) < 0)
        return NULL;
    Column c;
    if (readColumn(texts, missing, &c) < 0) {
        releaseColumn(&c);
        return NULL;
    }
    const size_t n = (size_t)c.n;
    const char letters[] = "rmapfz";
    const size_t widths[] = { 1, 1, 1, VALIDADOR_LARGURA_DO_NUMERO, VALIDADOR_LARGURA_DO_FORMATADO,
                              VALIDADOR_LARGURA_DO_NUMERO };
    PyObject *outs[6] = { NULL };
    char *buffers[6] = { NULL };
    for (int f = 0; f < 6; ++f) {
        if (newOutput(strchr(fields, letters[f]) != NULL, n * widths[f], &outs[f], &buffers[f]) < 0) {
            for (int g = 0; g < 6; ++g)
                Py_XDECREF(outs[g]);
            releaseColumn(&c);
            return NULL;
        }
    }
    validador_explicacoes out;
    out.tamanho = sizeof out;
    out.respostas = (uint8_t *)buffers[0];
    out.motivos = (uint8_t *)buffers[1];
    out.alfanumericos = (uint8_t *)buffers[2];
    out.reparos = buffers[3];
    out.formatados = buffers[4];
    out.zeros = buffers[5];
    int status = VALIDADOR_OK, noMemory = 0;
    Py_BEGIN_ALLOW_THREADS
    Layout l;
    if (makeLayout(&c, &l) < 0)
        noMemory = 1;
    else
        status = validador_explicar_lote(&l.texts, kind, &out);
    freeLayout(&l);
    Py_END_ALLOW_THREADS
    releaseColumn(&c);
    if (noMemory || status != VALIDADOR_OK) {
        for (int g = 0; g < 6; ++g)
            Py_XDECREF(outs[g]);
        return noMemory ? PyErr_NoMemory()
                        : PyErr_Format(PyExc_SystemError, "validador_explicar_lote: %d", status);
    }
    return Py_BuildValue("(NNNNNN)", noneIfNull(outs[0]), noneIfNull(outs[1]), noneIfNull(outs[2]),
                         noneIfNull(outs[3]), noneIfNull(outs[4]), noneIfNull(outs[5]));
}

/* The fields of a buffer of fixed-width fields as a list: str, or `empty`
 * for a field of NULs only. */
static PyObject *campos(PyObject *self, PyObject *args)
{
    (void)self;
    Py_buffer view;
    Py_ssize_t width;
    PyObject *empty;
    if (!PyArg_ParseTuple(args, "y*nO", &view, &width, &empty))
        return NULL;
    if (width <= 0 || view.len % width != 0) {
        PyBuffer_Release(&view);
        PyErr_SetString(PyExc_ValueError, "the buffer is no whole number of fields");
        return NULL;
    }
    const Py_ssize_t n = view.len / width;
    PyObject *list = PyList_New(n);
    const char *field = view.buf;
    for (Py_ssize_t i = 0; list && i < n; ++i, field += width) {
        PyObject *item;
        if (field[0] == '\0') {
            Py_INCREF(empty);
            item = empty;
        } else {
            Py_ssize_t size = 0;
            while (size < width && field[size] != '\0')
                ++size;
            if (!(item = PyUnicode_DecodeASCII(field, size, NULL))) {
                Py_CLEAR(list);
                break;
            }
        }
        PyList_SET_ITEM(list, i, item);
    }
    PyBuffer_Release(&view);
    return list;
}

static PyMethodDef methods[] = {
    { "verificar", verificar, METH_O, "verificar(texto) -> str: the caption of one text's answer." },
    { "explicar", explicar, METH_VARARGS,
      "explicar(texto, kind) -> tuple: one text's explanation, for validador.Explicacao." },
    { "verificar_lote", verificar_lote, METH_VARARGS,
      "verificar_lote(textos, missing) -> bytes: the answers' codes, one byte a text." },
    { "explicar_lote", explicar_lote, METH_VARARGS,
      "explicar_lote(textos, kind, missing, fields) -> tuple of bytes or None." },
    { "campos", campos, METH_VARARGS,
      "campos(buffer, width, empty) -> list: fixed-width fields as str, `empty` where blank." },
    { NULL, NULL, 0, NULL },
};

static struct PyModuleDef moduleDef = {
    PyModuleDef_HEAD_INIT,
    "_validador",
    "The C library libvalidador inside Python; use the validador package.",
    -1,
    methods,
    NULL,
    NULL,
    NULL,
    NULL,
};

PyMODINIT_FUNC PyInit__validador(void)
{
    PyObject *module = PyModule_Create(&moduleDef);
    if (module && makeConstants(module) < 0)
        Py_CLEAR(module);
    return module;
}
