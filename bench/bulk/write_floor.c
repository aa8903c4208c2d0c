/* SPDX-License-Identifier: MIT */
/* The bulk benchmark's floor for an output far larger than its input
 * (`--json`): one thread that writes as many bytes as the answers' file
 * holds, in writes of 1 MiB from one buffer that stays in the cache, and
 * reads nothing. Bytes written into one file go through its lock one write
 * at a time, so no program that writes those bytes there can finish sooner.
 *   cc -O2 write_floor.c -o write_floor && ./write_floor answers.txt > out.txt */

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#define BLOCK (1 << 20)

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: write_floor ANSWERS > OUTPUT\n");
        return 2;
    }
    struct stat answers;
    if (stat(argv[1], &answers) != 0) {
        perror(argv[1]);
        return 2;
    }
    /* What the bytes are does not change the cost of the copy. */
    static char block[BLOCK];
    memset(block, '{', sizeof block);
    size_t left = (size_t)answers.st_size;
    while (left > 0) {
        size_t size = left < BLOCK ? left : BLOCK;
        ssize_t n = write(1, block, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            perror("write");
            return 2;
        }
        left -= (size_t)n;
    }
    return 0;
}
