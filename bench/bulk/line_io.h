/* SPDX-License-Identifier: MIT */
/* The input and output that the bulk benchmark's two references share, so
 * that they differ only in what they write for a line: reads of 1 MiB from
 * standard input, lines found with memchr (a CR before the LF dropped, a last
 * line without LF still a line, a line longer than the buffer making it
 * grow), output through a 1 MiB buffer. Each reference includes it once. */
#ifndef LINE_IO_H
#define LINE_IO_H

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define BLOCK (1 << 20)

/* Room past the end for a caption copied as a whole slot. */
static char out[BLOCK + 16];
static size_t used;

static void put(const char *data, size_t size)
{
    while (size > 0) {
        ssize_t n = write(1, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            perror("write");
            exit(2);
        }
        data += n;
        size -= (size_t)n;
    }
}

static void flush(void)
{
    put(out, used);
    used = 0;
}

/* Writes the caption, the text and an LF. The caption is read as sixteen
 * bytes, a copy of known size, of which the first `length` are kept. */
static void answer(const char *caption, size_t length, const char *text, size_t size)
{
    if (used + length + size + 1 > BLOCK)
        flush();
    if (length + size + 1 > BLOCK) {
        put(caption, length);
        put(text, size);
        put("\n", 1);
        return;
    }
    memcpy(out + used, caption, 16);
    memcpy(out + used + length, text, size);
    out[used + length + size] = '\n';
    used += length + size + 1;
}

/* Calls line() for each line of standard input, then writes what is
 * buffered. 0, or 2 where the input cannot be read. */
static int each_line(void (*line)(const char *text, size_t size))
{
    size_t capacity = BLOCK;
    char *in = malloc(capacity);
    size_t kept = 0;
    if (!in)
        return 2;
    for (;;) {
        if (kept == capacity) {
            capacity *= 2;
            in = realloc(in, capacity);
            if (!in)
                return 2;
        }
        size_t room = capacity - kept < BLOCK ? capacity - kept : BLOCK;
        ssize_t n = read(0, in + kept, room);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            perror("read");
            free(in);
            return 2;
        }
        if (n == 0)
            break;
        char *start = in;
        char *end = in + kept + n;
        char *from = in + kept;
        char *lf;
        while ((lf = memchr(from, '\n', (size_t)(end - from)))) {
            char *stop = lf > start && lf[-1] == '\r' ? lf - 1 : lf;
            line(start, (size_t)(stop - start));
            start = from = lf + 1;
        }
        kept = (size_t)(end - start);
        if (start != in)
            memmove(in, start, kept);
    }
    if (kept > 0)
        line(in, kept);
    flush();
    free(in);
    return 0;
}

#endif /* LINE_IO_H */
