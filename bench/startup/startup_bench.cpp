// SPDX-License-Identifier: MIT
// Start-up benchmark: launches the program and the floor alternately, each
// with the start-up probe preloaded, and measures for every launch the time
// from exec to the first painted window and the peak resident memory; then,
// in a few more pairs, the peak once settled: two seconds after the first
// paint, when whatever the start left for later has run.
//
//   startup_bench PROGRAM FLOOR PROBE [RUNS [SETTLED_RUNS]]
//
// The platform is whatever the environment selects (DISPLAY for a real X
// server, or QT_QPA_PLATFORM=offscreen).

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// Each launch gets its own stamp file and environment, runs until the child exits, and comes back
// as one Launch holding a time and a peak. The start is read here and the end is read by the probe
// inside the child, both from the monotonic clock, so they can be subtracted across the two
// processes. main runs the launches in pairs, keeps a ratio for each pair beside the raw figures,
// and reduces every list to its median. A launch that fails ends the whole benchmark through die,
// so no partial pair enters the figures.
extern char **environ;

namespace {

struct Launch
{
    // Runs from just before the spawn to the probe's stamp. The settling wait comes after the
    // stamp and is not in it.
    double milliseconds = 0;
    long peakKiB = 0;
};

// Must stay on the clock the probe stamps with, or the difference taken in launch means nothing.
long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "startup_bench: %s\n", what.c_str());
    std::exit(1);
}

constexpr int SettleMs = 2000;

// Blocks until the child has been reaped. With settleMs at 0 the variable is left out and the
// probe ends the process right after stamping.
Launch launch(const std::string &program, const std::string &probe, int settleMs = 0)
{
    const char *tmp = std::getenv("TMPDIR");
    // mkstemp writes the chosen name over the X's, so this string must be writable and outlive
    // stampPath.
    std::string stampTemplate =
            std::string(tmp && *tmp ? tmp : "/tmp") + "/validador-startup-XXXXXX";
    char *stampPath = stampTemplate.data();
    const int stampFd = mkstemp(stampPath);
    if (stampFd < 0)
        die("cannot create a stamp file");
    // Only the name is needed, as the probe opens the file itself. Until then it is empty, which
    // later reads as no stamp.
    close(stampFd);

    std::vector<std::string> env;
    std::string preload = "LD_PRELOAD=" + probe;
    for (char **e = environ; *e; ++e) {
        // An inherited preload is kept behind the probe: LD_PRELOAD=a.so becomes
        // LD_PRELOAD=probe:a.so. Inherited VALIDADOR_STARTUP_ variables are dropped, so an old
        // settling time cannot leak into a plain launch.
        if (std::strncmp(*e, "LD_PRELOAD=", 11) == 0)
            preload += std::string(":") + (*e + 11);
        else if (std::strncmp(*e, "VALIDADOR_STARTUP_", 18) != 0)
            env.emplace_back(*e);
    }
    env.push_back(preload);
    env.push_back(std::string("VALIDADOR_STARTUP_STAMP=") + stampPath);
    if (settleMs > 0)
        env.push_back("VALIDADOR_STARTUP_SETTLE_MS=" + std::to_string(settleMs));
    // The pointers are taken only once env is complete, since a later push_back could move the
    // strings they point into.
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string programCopy = program;
    char *argv[] = { programCopy.data(), nullptr };

    // Read after the preparations above, so they do not count as start-up time.
    const long long start = monotonicNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        die("cannot start " + program);

    // A program that never paints is stopped after half a minute.
    int status = 0;
    rusage usage{};
    const long long deadline = start + 30'000'000'000LL;
    // wait4 fills in the usage of this child alone, whereas RUSAGE_CHILDREN would give the largest
    // peak of all children so far.
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (monotonicNs() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            die(program + " showed no window within 30 s");
        }
        // The interval only delays noticing the exit; the measured end is the probe's stamp.
        usleep(200);
    }

    long long stamp = 0;
    if (FILE *file = std::fopen(stampPath, "r")) {
        if (std::fscanf(file, "%lld", &stamp) != 1)
            stamp = 0;
        std::fclose(file);
    }
    unlink(stampPath);
    // A child ended by a signal is refused even if it had stamped.
    if (stamp == 0 || !WIFEXITED(status))
        die(program + " ended without painting a window (is the probe loaded?)");

    return { (stamp - start) / 1e6, usage.ru_maxrss };
}

template <typename T>
double median(std::vector<T> values)
{
    // Sorts its own copy, so the caller's list keeps its pair order. The list must not be empty.
    // For 10, 1, 3, 2 the middle values are 2 and 3, giving 2.5.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? double(values[n / 2]) : (double(values[n / 2 - 1]) + double(values[n / 2])) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PROGRAM FLOOR PROBE [RUNS [SETTLED_RUNS]]\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1], floor = argv[2], probe = argv[3];
    // Text that is not a number reads as 0 and is raised to 1, which also keeps the lists given to
    // median from being empty.
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 20;
    const int settledRuns = argc > 5 ? std::max(1, std::atoi(argv[5])) : 5;

    // Warm the caches so that the first pair does not pay for the disk.
    launch(program, probe);
    launch(floor, probe);

    std::vector<double> programMs, floorMs, timeRatios, memoryRatios;
    std::vector<long> programKiB, floorKiB;
    std::printf("%4s %12s %12s %7s %13s %13s %7s\n", "pair", "program ms", "floor ms", "ratio",
                "program KiB", "floor KiB", "ratio");
    for (int i = 0; i < runs; ++i) {
        // Alternate which one goes first, so that neither always follows the other.
        Launch p, f;
        if (i % 2 == 0) {
            p = launch(program, probe);
            f = launch(floor, probe);
        } else {
            f = launch(floor, probe);
            p = launch(program, probe);
        }
        programMs.push_back(p.milliseconds);
        floorMs.push_back(f.milliseconds);
        programKiB.push_back(p.peakKiB);
        floorKiB.push_back(f.peakKiB);
        // Taken within the pair, so a slowdown that hits both launches alike largely cancels out:
        // 120/100 and 240/200 both give 1.2.
        timeRatios.push_back(p.milliseconds / f.milliseconds);
        memoryRatios.push_back(double(p.peakKiB) / double(f.peakKiB));
        std::printf("%4d %12.2f %12.2f %7.3f %13ld %13ld %7.3f\n", i + 1, p.milliseconds,
                    f.milliseconds, timeRatios.back(), p.peakKiB, f.peakKiB, memoryRatios.back());
    }
    std::printf("%4s %12.2f %12.2f %7.3f %13.0f %13.0f %7.3f\n", "med", median(programMs),
                median(floorMs), median(timeRatios), median(programKiB), median(floorKiB),
                median(memoryRatios));
    std::printf("summary startup_ms_program %.2f\n", median(programMs));
    std::printf("summary startup_ms_floor %.2f\n", median(floorMs));
    std::printf("summary startup_ratio %.3f\n", median(timeRatios));
    std::printf("summary memory_kib_program %.0f\n", median(programKiB));
    std::printf("summary memory_kib_floor %.0f\n", median(floorKiB));
    std::printf("summary memory_ratio %.3f\n", median(memoryRatios));

    std::vector<long> programSettledKiB, floorSettledKiB;
    std::vector<double> settledRatios;
    std::printf("\n%4s %20s %18s %7s\n", "pair", "program settled KiB", "floor settled KiB",
                "ratio");
    for (int i = 0; i < settledRuns; ++i) {
        Launch p, f;
        if (i % 2 == 0) {
            p = launch(program, probe, SettleMs);
            f = launch(floor, probe, SettleMs);
        } else {
            f = launch(floor, probe, SettleMs);
            p = launch(program, probe, SettleMs);
        }
        // Only the peaks are kept here.
        programSettledKiB.push_back(p.peakKiB);
        floorSettledKiB.push_back(f.peakKiB);
        settledRatios.push_back(double(p.peakKiB) / double(f.peakKiB));
        std::printf("%4d %20ld %18ld %7.3f\n", i + 1, p.peakKiB, f.peakKiB, settledRatios.back());
    }
    std::printf("summary memory_settled_kib_program %.0f\n", median(programSettledKiB));
    std::printf("summary memory_settled_kib_floor %.0f\n", median(floorSettledKiB));
    std::printf("summary memory_settled_ratio %.3f\n", median(settledRatios));
    return 0;
}
