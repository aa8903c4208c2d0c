// SPDX-License-Identifier: MIT
// Preloaded by the start-up benchmarks instead of the start-up probe
// itself. The probe is a Qt library: preloaded into the command line, which
// hands over to the window program, it would load Qt into a process that
// never needs it and count that as the start's. This plain C library loads
// the probe, from its own folder, only into a process that links Qt already.
// The hand-over passes the environment on, so the window program gets it.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <string.h>

__attribute__((constructor)) static void loadProbeWhereQtIs(void)
{
    // Every library a program links is loaded before any constructor runs.
    void *qt = dlopen("libQt6Core.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!qt)
        return;
    dlclose(qt);
    Dl_info self;
    if (!dladdr((void *)&loadProbeWhereQtIs, &self) || !self.dli_fname)
        return;
    char path[4096];
    const char *slash = strrchr(self.dli_fname, '/');
    const size_t folder = slash ? (size_t)(slash - self.dli_fname + 1) : 0;
    static const char probe[] = "libstartupprobe.so";
    if (folder + sizeof probe > sizeof path)
        return;
    memcpy(path, self.dli_fname, folder);
    memcpy(path + folder, probe, sizeof probe);
    dlopen(path, RTLD_NOW | RTLD_GLOBAL);
}
