/* SPDX-License-Identifier: MIT */
/* The C library inside a CPython module: one text at a time, and whole
 * columns in the library's batch layout, one call each, the texts copied
 * into that layout and then checked with the GIL released. The
 * package's Python code (validador/_columns.py) makes NumPy arrays and
 * pandas objects of the bytes these functions return. */

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <pythread.h>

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

/* The bytes of one text: a str as UTF-8, bytes as they are. A str that
 * holds lone surrogates (a file read with errors="surrogateescape", say) has
 * no UTF-8 of its own: its escaped bytes come back as they were, any other
 * surrogate as its three bytes, which the rules pass over as they do every
 * byte that is not ASCII. Those bytes are a new object, left in *owned. */
static int bytesOf(PyObject *text, const char **data, Py_ssize_t *size, PyObject **owned)
{
    *owned = NULL;
    if (PyUnicode_Check(text)) {
        if ((*data = PyUnicode_AsUTF8AndSize(text, size)))
            return 0;
        if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError))
            return -1;
        PyErr_Clear();
        *owned = PyUnicode_AsEncodedString(text, "utf-8", "surrogateescape");
        if (!*owned && PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) {
            PyErr_Clear();
            *owned = PyUnicode_AsEncodedString(text, "utf-8", "surrogatepass");
        }
        if (!*owned)
            return -1;
        text = *owned;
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
    PyObject *owned;
    if (bytesOf(text, &data, &size, &owned) < 0)
        return NULL;
    PyObject *caption = captions[validador_verificar(data, (size_t)size)];
    Py_XDECREF(owned);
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
    PyObject *owned;
    if (bytesOf(text, &data, &size, &owned) < 0)
        return NULL;
    validador_explicacao e;
    e.tamanho = sizeof e;
    const int status = validador_explicar(data, (size_t)size, kind, &e);
    Py_XDECREF(owned);
    if (status != VALIDADOR_OK)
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

/* A column in the library's layout, in memory of its own. */
typedef struct Layout {
    char *bytes;
    size_t capacity;
    int64_t *offsets;
    uint8_t *validity;
    int anyMissing;
    validador_textos texts;
} Layout;

/* A column as the caller gave it. Texts that are Python objects are copied
 * into the layout while they are read, with the GIL held: once it is let
 * go nothing of theirs is touched, whatever other threads do to them. A
 * NumPy array of fixed-width strings keeps its buffer (the array cannot
 * go away under it) and is laid out without the GIL. */
typedef struct Column {
    Py_ssize_t n;
    PyObject *fast; /* the sequence the items came from */
    Py_buffer view;
    int hasView;
    char unit; /* 'O' objects, 'w' UCS4 of `width` units, 's' bytes of `width` */
    Py_ssize_t width;
    Layout layout;
} Column;

static void releaseColumn(Column *c)
{
    free(c->layout.bytes);
    free(c->layout.offsets);
    free(c->layout.validity);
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

/* Offsets and validity for n texts, and room for `bytes` of them. */
static int startLayout(Layout *l, size_t n, size_t bytes)
{
    l->capacity = bytes ? bytes : 1;
    l->bytes = malloc(l->capacity);
    l->offsets = malloc((n + 1) * sizeof *l->offsets);
    l->validity = calloc(n / 8 + 1, 1);
    if (!l->bytes || !l->offsets || !l->validity)
        return -1;
    l->offsets[0] = 0;
    l->texts.tamanho = sizeof l->texts;
    l->texts.n = n;
    l->texts.deslocamentos64 = l->offsets;
    return 0;
}

static void endLayout(Layout *l)
{
    l->texts.dados = l->bytes;
    l->texts.validade = l->anyMissing ? l->validity : NULL;
}

/* Appends text i (or its absence) to the layout, growing it as needed. */
static int appendText(Layout *l, size_t i, const char *data, int64_t size)
{
    const size_t at = (size_t)l->offsets[i];
    if (size < 0) {
        l->anyMissing = 1;
        l->offsets[i + 1] = (int64_t)at;
        return 0;
    }
    if (at + (size_t)size > l->capacity) {
        size_t capacity = l->capacity * 2;
        while (capacity < at + (size_t)size)
            capacity *= 2;
        char *bytes = realloc(l->bytes, capacity);
        if (!bytes)
            return -1;
        l->bytes = bytes;
        l->capacity = capacity;
    }
    memcpy(l->bytes + at, data, (size_t)size);
    l->offsets[i + 1] = (int64_t)(at + (size_t)size);
    l->validity[i / 8] |= (uint8_t)(1u << (i % 8));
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
    Layout *l = &c->layout;
    /* Room for texts of 16 bytes, which most are; more when needed. */
    if (startLayout(l, n, 16 * n) < 0) {
        PyErr_NoMemory();
        return -1;
    }
    for (size_t i = 0; i < n; ++i) {
        PyObject *item = items[i];
        const char *data = NULL;
        Py_ssize_t size = -1;
        PyObject *made = NULL, *owned = NULL;
        if (item != NULL && PyUnicode_CheckExact(item) && PyUnicode_IS_COMPACT_ASCII(item)) {
            /* Nearly every text of a column: its bytes are where it is. */
            data = (const char *)PyUnicode_DATA(item);
            size = PyUnicode_GET_LENGTH(item);
        } else if (item != NULL && !isMissing(item, missing)) {
            /* Numbers and the like as str() writes them: 1234567890.0
             * keeps the decimal part that the rules look for. */
            if (!PyUnicode_Check(item) && !PyBytes_Check(item) && !(item = made = PyObject_Str(item)))
                return -1;
            const int read = bytesOf(item, &data, &size, &owned);
            if (read < 0) {
                Py_XDECREF(made);
                return -1;
            }
        }
        const int status = appendText(l, i, data, size);
        Py_XDECREF(owned);
        Py_XDECREF(made);
        if (status < 0) {
            PyErr_NoMemory();
            return -1;
        }
    }
    endLayout(l);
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

/* The layout of a NumPy array of fixed-width strings, which end at their
 * first trailing NUL; run without the GIL. Objects are laid out already. */
static int layOut(Column *c)
{
    if (c->unit == 'O')
        return 0;
    const size_t n = (size_t)c->n;
    const size_t width = (size_t)c->width;
    Layout *l = &c->layout;
    if (startLayout(l, n, n * width * (c->unit == 'w' ? 4 : 1)) < 0)
        return -1;
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        if (c->unit == 's') {
            const char *item = (const char *)c->view.buf + i * width;
            size_t size = width;
            while (size > 0 && item[size - 1] == '\0')
                --size;
            memcpy(l->bytes + at, item, size);
            at += size;
        } else {
            const uint32_t *item = (const uint32_t *)c->view.buf + i * width;
            size_t units = width;
            while (units > 0 && item[units - 1] == 0)
                --units;
            for (size_t k = 0; k < units; ++k)
                at += putUtf8(item[k], (unsigned char *)l->bytes + at);
        }
        l->validity[i / 8] |= (uint8_t)(1u << (i % 8));
        l->offsets[i + 1] = (int64_t)at;
    }
    endLayout(l);
    return 0;
}

/* One call of the library on a part of a batch, on a thread of its own. */
typedef struct Part {
    size_t first; /* the part's first text in the batch */
    validador_textos texts;
    validador_explicacoes out; /* out.tamanho 0: answers only, into answers */
    uint8_t *answers;
    int kind;
    int status;
    PyThread_type_lock done;
} Part;

static void runPart(Part *p)
{
    p->status = p->out.tamanho ? validador_explicar_lote(&p->texts, p->kind, &p->out)
                               : validador_verificar_lote(&p->texts, p->answers);
}

static void partThread(void *arg)
{
    Part *p = arg;
    runPart(p);
    PyThread_release_lock(p->done);
}

static char *advanced(char *buffer, size_t i, size_t width)
{
    return buffer ? buffer + i * width : NULL;
}

enum { MostThreads = 64 };

/* The batch in parts of consecutive texts, one for each of `threads`
 * threads (fewer for a short batch), each one call of the library: the
 * library is pure, so the parts need nothing from one another. Starts a
 * thread for each part but the first, which is left to this thread (as is
 * a part whose thread cannot be had), and says how many parts there are.
 * Run without the GIL. */
static int startParts(const validador_textos *texts, const validador_explicacoes *out,
                      uint8_t *answers, int kind, int threads, Part *parts)
{
    const size_t n = texts->n;
    if (threads < 1)
        threads = 1;
    if (threads > MostThreads)
        threads = MostThreads;
    if ((size_t)threads > n / 4096 + 1)
        threads = (int)(n / 4096 + 1);
    for (int t = 0; t < threads; ++t) {
        const size_t first = n * (size_t)t / (size_t)threads;
        const size_t end = n * (size_t)(t + 1) / (size_t)threads;
        Part *p = &parts[t];
        p->first = first;
        p->texts = *texts;
        p->texts.n = end - first;
        p->texts.deslocamentos64 = texts->deslocamentos64 + first;
        p->texts.inicio_da_validade = texts->inicio_da_validade + first;
        memset(&p->out, 0, sizeof p->out);
        if (out) {
            p->out = *out;
            p->out.respostas = (uint8_t *)advanced((char *)out->respostas, first, 1);
            p->out.motivos = (uint8_t *)advanced((char *)out->motivos, first, 1);
            p->out.alfanumericos = (uint8_t *)advanced((char *)out->alfanumericos, first, 1);
            p->out.reparos = advanced(out->reparos, first, VALIDADOR_LARGURA_DO_NUMERO);
            p->out.formatados = advanced(out->formatados, first, VALIDADOR_LARGURA_DO_FORMATADO);
            p->out.zeros = advanced(out->zeros, first, VALIDADOR_LARGURA_DO_NUMERO);
        }
        p->answers = answers ? answers + first : NULL;
        p->kind = kind;
        p->status = VALIDADOR_OK;
        p->done = NULL;
        if (t == 0)
            continue;
        if ((p->done = PyThread_allocate_lock()) != NULL) {
            PyThread_acquire_lock(p->done, WAIT_LOCK);
            if (PyThread_start_new_thread(partThread, p) == PYTHREAD_INVALID_THREAD_ID) {
                PyThread_release_lock(p->done);
                PyThread_free_lock(p->done);
                p->done = NULL;
            }
        }
    }
    return threads;
}

/* Waits for a part's thread, or runs the part here when it has none; its
 * status. Run without the GIL. */
static int finishPart(Part *p)
{
    if (p->done) {
        PyThread_acquire_lock(p->done, WAIT_LOCK);
        PyThread_release_lock(p->done);
        PyThread_free_lock(p->done);
        p->done = NULL;
    } else {
        runPart(p);
    }
    return p->status;
}

/* The whole batch, waited for. Run without the GIL. */
static int runBatch(const validador_textos *texts, const validador_explicacoes *out,
                    uint8_t *answers, int kind, int threads)
{
    Part parts[MostThreads];
    const int count = startParts(texts, out, answers, kind, threads, parts);
    int status = VALIDADOR_OK;
    for (int t = 0; t < count; ++t) {
        if (finishPart(&parts[t]) != VALIDADOR_OK)
            status = parts[t].status;
    }
    return status;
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

/* The answers of a column: bytes, one a text (MISSING for a missing one),
 * checked on `threads` threads. */
static PyObject *verificar_lote(PyObject *self, PyObject *args)
{
    (void)self;
    PyObject *texts, *missing;
    int threads;
    if (!PyArg_ParseTuple(args, "OO!i", &texts, &PyTuple_Type, &missing, &threads))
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
    if (layOut(&c) < 0)
        noMemory = 1;
    else
        status = runBatch(&c.layout.texts, NULL, (uint8_t *)answerBytes, 0, threads);
    Py_END_ALLOW_THREADS
    releaseColumn(&c);
    if (noMemory || status != VALIDADOR_OK) {
        Py_DECREF(answers);
        return noMemory ? PyErr_NoMemory()
                        : PyErr_Format(PyExc_SystemError, "validador_verificar_lote: %d", status);
    }
    return answers;
}

static PyObject *asciiText(const char *field, Py_ssize_t width);
static int sameText(PyObject *text, const char *field, Py_ssize_t width);
static char unitOf(const char *format, Py_ssize_t itemsize, Py_ssize_t *width);

/* NumPy arrays of objects that an explanation's numbers go into as str
 * (repairs, formatted, leading zeros; each may be absent), with the object
 * for an empty field and the column whose own str a field may be. */
typedef struct Targets {
    Py_buffer views[3];
    PyObject **items[3];
    PyObject *empty;
    Column originals; /* only its view, or `fast` for a list or tuple */
    PyObject **texts;
} Targets;

static void releaseTargets(Targets *t)
{
    for (int k = 0; k < 3; ++k) {
        if (t->items[k])
            PyBuffer_Release(&t->views[k]);
    }
    if (t->originals.hasView)
        PyBuffer_Release(&t->originals.view);
}

static int readTargets(PyObject *spec, Py_ssize_t n, Targets *t)
{
    memset(t, 0, sizeof *t);
    PyObject *arrays[3], *texts;
    if (!PyArg_ParseTuple(spec, "OOOOO", &arrays[0], &arrays[1], &arrays[2], &t->empty, &texts))
        return -1;
    for (int k = 0; k < 3; ++k) {
        if (arrays[k] == Py_None)
            continue;
        Py_buffer *v = &t->views[k];
        if (PyObject_GetBuffer(arrays[k], v, PyBUF_WRITABLE | PyBUF_FORMAT | PyBUF_C_CONTIGUOUS) < 0)
            return -1;
        t->items[k] = v->buf;
        Py_ssize_t ignored;
        if (unitOf(v->format, v->itemsize, &ignored) != 'O' || v->ndim != 1 || v->shape[0] != n) {
            PyErr_SetString(PyExc_TypeError, "each array must hold one object a text");
            return -1;
        }
    }
    if (PyList_CheckExact(texts) || PyTuple_CheckExact(texts)) {
        if (PySequence_Fast_GET_SIZE(texts) == n)
            t->texts = PySequence_Fast_ITEMS(texts);
    } else if (texts != Py_None) {
        Column *o = &t->originals;
        if (PyObject_GetBuffer(texts, &o->view, PyBUF_FORMAT | PyBUF_C_CONTIGUOUS) == 0) {
            o->hasView = 1;
            Py_ssize_t ignored;
            if (unitOf(o->view.format, o->view.itemsize, &ignored) == 'O' && o->view.ndim == 1
                && o->view.shape[0] == n)
                t->texts = o->view.buf;
        } else {
            PyErr_Clear();
        }
    }
    return 0;
}

/* The numbers of texts [first, end) as str in the targets; with the GIL. */
static int fillTargets(Targets *t, const uint8_t *answers, char *const *buffers, size_t first,
                       size_t end)
{
    static const Py_ssize_t widths[3] = { VALIDADOR_LARGURA_DO_NUMERO,
                                          VALIDADOR_LARGURA_DO_FORMATADO,
                                          VALIDADOR_LARGURA_DO_NUMERO };
    for (int k = 0; k < 3; ++k) {
        PyObject **items = t->items[k];
        if (!items || !buffers[k])
            continue;
        const Py_ssize_t width = widths[k];
        for (size_t i = first; i < end; ++i) {
            const char *field = buffers[k] + (Py_ssize_t)i * width;
            PyObject *item;
            if (answers && answers[i] == VALIDADOR_AUSENTE) {
                item = Py_None;
                Py_INCREF(item);
            } else if (field[0] == '\0') {
                item = t->empty;
                Py_INCREF(item);
            } else if (t->texts && sameText(t->texts[i], field, width)) {
                /* A number written in its mask is its own formatted form. */
                item = t->texts[i];
                Py_INCREF(item);
            } else if (!(item = asciiText(field, width))) {
                return -1;
            }
            Py_XSETREF(items[i], item);
        }
    }
    return 0;
}

/* The explanations of a column: a tuple of bytes (answers, reasons,
 * alphanumeric, repairs, formatted, leading zeros), each None unless its
 * letter is in `fields` ("rmapfz"), made on `threads` threads. Given
 * `targets` (repairs, formatted and leading zeros arrays, each or None, the
 * object for an empty field, and the column or None), the numbers also go
 * into those arrays as str, each part's as soon as it is done, while the
 * other parts are still being checked. */
static PyObject *explicar_lote(PyObject *self, PyObject *args)
{
    (void)self;
    PyObject *texts, *missing, *spec = Py_None;
    int kind, threads;
    const char *fields;
    if (!PyArg_ParseTuple(args, "OiO!si|O", &texts, &kind, &PyTuple_Type, &missing, &fields,
                          &threads, &spec)
        || kindArgument(kind) < 0)
        return NULL;
    Column c;
    if (readColumn(texts, missing, &c) < 0) {
        releaseColumn(&c);
        return NULL;
    }
    const size_t n = (size_t)c.n;
    Targets targets;
    const int filling = spec != Py_None;
    if (filling && readTargets(spec, c.n, &targets) < 0) {
        releaseTargets(&targets);
        releaseColumn(&c);
        return NULL;
    }
    const char letters[] = "rmapfz";
    const size_t widths[] = { 1, 1, 1, VALIDADOR_LARGURA_DO_NUMERO, VALIDADOR_LARGURA_DO_FORMATADO,
                              VALIDADOR_LARGURA_DO_NUMERO };
    PyObject *outs[6] = { NULL };
    char *buffers[6] = { NULL };
    for (int f = 0; f < 6; ++f) {
        if (newOutput(strchr(fields, letters[f]) != NULL, n * widths[f], &outs[f], &buffers[f]) < 0) {
            for (int g = 0; g < 6; ++g)
                Py_XDECREF(outs[g]);
            if (filling)
                releaseTargets(&targets);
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
    int status = VALIDADOR_OK, noMemory = 0, fillFailed = 0, count = 0;
    Part parts[MostThreads];
    PyThreadState *released = PyEval_SaveThread();
    if (layOut(&c) < 0)
        noMemory = 1;
    else
        count = startParts(&c.layout.texts, &out, NULL, kind, threads, parts);
    for (int t = 0; t < count; ++t) {
        if (finishPart(&parts[t]) != VALIDADOR_OK)
            status = parts[t].status;
        if (!filling || status != VALIDADOR_OK || fillFailed)
            continue;
        PyEval_RestoreThread(released);
        fillFailed = fillTargets(&targets, out.respostas, buffers + 3, parts[t].first,
                                 parts[t].first + parts[t].texts.n)
                < 0;
        released = PyEval_SaveThread();
    }
    PyEval_RestoreThread(released);
    if (filling)
        releaseTargets(&targets);
    releaseColumn(&c);
    if (noMemory || status != VALIDADOR_OK || fillFailed) {
        for (int g = 0; g < 6; ++g)
            Py_XDECREF(outs[g]);
        if (fillFailed)
            return NULL;
        return noMemory ? PyErr_NoMemory()
                        : PyErr_Format(PyExc_SystemError, "validador_explicar_lote: %d", status);
    }
    return Py_BuildValue("(NNNNNN)", noneIfNull(outs[0]), noneIfNull(outs[1]), noneIfNull(outs[2]),
                         noneIfNull(outs[3]), noneIfNull(outs[4]), noneIfNull(outs[5]));
}

/* An ASCII field as a str, made directly: the library's numbers and masks
 * are ASCII. */
static PyObject *asciiText(const char *field, Py_ssize_t width)
{
    Py_ssize_t size = 0;
    while (size < width && field[size] != '\0')
        ++size;
    PyObject *text = PyUnicode_New(size, 127);
    if (text)
        memcpy(PyUnicode_1BYTE_DATA(text), field, (size_t)size);
    return text;
}

/* The field for text i of a buffer of fixed-width fields: a new reference
 * to a str, to `empty` for a field of NULs only, or to None for a missing
 * text (MISSING in `answers`). */
static PyObject *fieldAt(const Py_buffer *fields, Py_ssize_t width, Py_ssize_t i, PyObject *empty,
                         const Py_buffer *answers)
{
    const char *field = (const char *)fields->buf + i * width;
    PyObject *item;
    if (((const uint8_t *)answers->buf)[i] == VALIDADOR_AUSENTE)
        item = Py_None;
    else if (field[0] == '\0')
        item = empty;
    else
        return asciiText(field, width);
    Py_INCREF(item);
    return item;
}

static int fieldsArguments(const Py_buffer *fields, Py_ssize_t width, const Py_buffer *answers)
{
    if (width <= 0 || fields->len % width != 0 || fields->len / width != answers->len) {
        PyErr_SetString(PyExc_ValueError, "the buffer is no field a text");
        return -1;
    }
    return 0;
}

/* The fields of a buffer of fixed-width fields, one a text, as a list. */
static PyObject *campos(PyObject *self, PyObject *args)
{
    (void)self;
    Py_buffer fields, answers;
    Py_ssize_t width;
    PyObject *empty;
    if (!PyArg_ParseTuple(args, "y*nOy*", &fields, &width, &empty, &answers))
        return NULL;
    PyObject *list = NULL;
    if (fieldsArguments(&fields, width, &answers) == 0 && (list = PyList_New(answers.len))) {
        for (Py_ssize_t i = 0; i < answers.len; ++i) {
            PyObject *item = fieldAt(&fields, width, i, empty, &answers);
            if (!item) {
                Py_CLEAR(list);
                break;
            }
            PyList_SET_ITEM(list, i, item);
        }
    }
    PyBuffer_Release(&fields);
    PyBuffer_Release(&answers);
    return list;
}

/* Whether a field holds exactly the text of a str that is already there:
 * a number written in its mask is its own formatted form, and the str
 * given is then used again rather than made anew. */
static int sameText(PyObject *text, const char *field, Py_ssize_t width)
{
    if (!text || !PyUnicode_CheckExact(text) || !PyUnicode_IS_COMPACT_ASCII(text))
        return 0;
    const Py_ssize_t size = PyUnicode_GET_LENGTH(text);
    return size <= width && (size == width || field[size] == '\0')
            && memcmp(PyUnicode_DATA(text), field, (size_t)size) == 0;
}

static PyMethodDef methods[] = {
    { "verificar", verificar, METH_O, "verificar(texto) -> str: the caption of one text's answer." },
    { "explicar", explicar, METH_VARARGS,
      "explicar(texto, kind) -> tuple: one text's explanation, for validador.Explicacao." },
    { "verificar_lote", verificar_lote, METH_VARARGS,
      "verificar_lote(textos, missing, threads) -> bytes: the answers' codes, one byte a text." },
    { "explicar_lote", explicar_lote, METH_VARARGS,
      "explicar_lote(textos, kind, missing, fields, threads[, targets]) -> tuple of bytes or "
      "None; targets (repairs, formatted, zeros, empty, textos) get the numbers as str." },
    { "campos", campos, METH_VARARGS,
      "campos(buffer, width, empty, answers) -> list: fixed-width fields as str, `empty` where "
      "blank, None where the text is missing." },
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
