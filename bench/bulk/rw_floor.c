/* SPDX-License-Identifier: MIT */
/* The bulk benchmark's second floor: one thread that reads standard input
 * in reads of 1 MiB and writes the exact bytes `validador --check` answers
 * for it, taken from a file of them, in writes of 1 MiB, keeping pace with
 * the input. Nothing is checked, no line is looked for: what is left is the
 * reading and the writing of the same bytes the program reads and writes.
 * The answers' file is mapped, so that its own reading costs no copy.
 *   cc -O2 rw_floor.c -o rw_floor && ./rw_floor answers.txt < in.txt > out.txt */

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#define BLOCK (1 << 20)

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

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: rw_floor ANSWERS < INPUT > OUTPUT\n");
        return 2;
    }
    int answers = open(argv[1], O_RDONLY);
    struct stat output, input;
    if (answers < 0 || fstat(answers, &output) != 0) {
        perror(argv[1]);
        return 2;
    }
    size_t out_size = (size_t)output.st_size;
    const char *out = out_size ? mmap(NULL, out_size, PROT_READ, MAP_PRIVATE, answers, 0) : "";
    if (out == MAP_FAILED) {
        perror("mmap");
        return 2;
    }
    /* Where the input's size is unknown, the answers go out at its end. */
    size_t in_size = fstat(0, &input) == 0 && S_ISREG(input.st_mode) ? (size_t)input.st_size : 0;
    char *in = malloc(BLOCK);
    if (!in)
        return 2;
    size_t read_so_far = 0, written = 0;
    for (;;) {
        ssize_t n = read(0, in, BLOCK);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            perror("read");
            return 2;
        }
        if (n == 0)
            break;
        read_so_far += (size_t)n;
        if (in_size == 0)
            continue;
        size_t due = (size_t)((double)out_size * (double)read_so_far / (double)in_size);
        if (due > out_size)
            due = out_size;
        while (written + BLOCK <= due) {
            put(out + written, BLOCK);
            written += BLOCK;
        }
    }
    while (written < out_size) {
        size_t n = out_size - written < BLOCK ? out_size - written : BLOCK;
        put(out + written, n);
        written += n;
    }
    free(in);
    return 0;
}
