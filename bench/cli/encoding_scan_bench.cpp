// SPDX-License-Identifier: MIT
// What the look at a whole file's encoding costs: standard input, a regular
// file of plain ASCII (the case that reads it all), scanned for its first
// byte of 0x80 or more as the command line does before its first answer,
// five times; the median in milliseconds and in GB a second.
//   encoding_scan_bench < file

#include "EncodingScan.h"
#include "Terminal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main()
{
    const Terminal::InputFile file = Terminal::inputFile();
    if (!file.regular || !file.sizeKnown) {
        std::fprintf(stderr, "encoding_scan_bench: standard input must be a regular file\n");
        return 2;
    }
    std::vector<double> ms;
    TextEncoding::Encoding found = TextEncoding::Encoding::Utf8;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        found = EncodingScan::furtherOn({}, file.position, file.position + file.size);
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("summary encoding_scan_ms %.1f\nsummary encoding_scan_gb_per_s %.2f\n"
                "summary encoding_scan_bytes %llu\nsummary encoding_scan_found %s\n",
                median, double(file.size) / 1e6 / median,
                static_cast<unsigned long long>(file.size),
                std::string(TextEncoding::nameOf(found)).c_str());
    return 0;
}
