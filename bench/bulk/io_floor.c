/* SPDX-License-Identifier: MIT */
/* The I/O floor of the bulk benchmark: reads standard input as `validador
 * --check` does and writes each line back behind a fixed 15-byte prefix,
 * checking nothing. Lines as the checker takes them: a CR before the LF is
 * dropped, and a last line without LF still counts. Reads of 1 MiB, lines
 * found with memchr, output through a 1 MiB buffer, one thread.
 *   cc -O2 io_floor.c -o io_floor && ./io_floor < in.txt > out.txt */

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define BLOCK (1 << 20)

static const char prefix[] = "CPF Verdadeiro\t";
#define PREFIX (sizeof prefix - 1)

static char out[BLOCK];
static size_t used;

static void put(const char *data, size_t size)
{
    while (size > 0) {
        ssize_t n = write(1, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            perror("io_floor: write");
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

static void line(const char *text, size_t size)
{
    if (used + PREFIX + size + 1 > BLOCK)
        flush();
    if (PREFIX + size + 1 > BLOCK) {
        put(prefix, PREFIX);
        put(text, size);
        put("\n", 1);
        return;
    }
    memcpy(out + used, prefix, PREFIX);
    memcpy(out + used + PREFIX, text, size);
    out[used + PREFIX + size] = '\n';
    used += PREFIX + size + 1;
}

int main(void)
{
    size_t capacity = BLOCK;
    char *in = malloc(capacity);
    size_t kept = 0;
    if (!in)
        return 2;
    for (;;) {
        /* A line longer than the buffer makes it grow. */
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
            perror("io_floor: read");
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
