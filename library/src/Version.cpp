// SPDX-License-Identifier: MIT
// The library's version and the kernel it runs on.

#include "validador.h"

#include <Dispatch.h>

extern "C" {

const char *validador_versao(void)
{
    return VALIDADOR_LIBRARY_VERSION;
}

unsigned validador_versao_numero(void)
{
    return (unsigned(VALIDADOR_LIBRARY_MAJOR) << 16) | (unsigned(VALIDADOR_LIBRARY_MINOR) << 8)
            | unsigned(VALIDADOR_LIBRARY_PATCH);
}

const char *validador_kernel(void)
{
    // The kernels' names are string literals.
    return core::activeKernelName().data();
}

} // extern "C"
