/* SPDX-License-Identifier: MIT */
/* The I/O floor of the bulk benchmark: reads standard input as `validador
 * --check` does and writes each line back behind a fixed 15-byte prefix,
 * checking nothing. Reads of 1 MiB, lines found with memchr, output through
 * a 1 MiB buffer (line_io.h), one thread.
 *   cc -O2 io_floor.c -o io_floor && ./io_floor < in.txt > out.txt */

#include "line_io.h"

static const char prefix[] = "CPF Verdadeiro\t";

static void line(const char *text, size_t size)
{
    answer(prefix, sizeof prefix - 1, text, size);
}

int main(void)
{
    return each_line(line);
}
