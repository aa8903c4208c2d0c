// SPDX-License-Identifier: MIT
#include "Dispatch.h"

#include "Kernel.h"

namespace core {

namespace {

// The best first.
const Kernel *const allKernels[] = {
#if defined(CORE_SSSE3_KERNEL)
    &ssse3::kernel,
#endif
    &scalar::kernel,
};

const Kernel &best()
{
    for (const Kernel *kernel : allKernels) {
        if (kernel->supported())
            return *kernel;
    }
    // Reached only if every entry declines; scalar is then used without regard to its supported().
    return scalar::kernel;
}

// Every thread that comes first stores the same kernel, so no lock is needed.
const Kernel &chooseKernel()
{
    const Kernel &kernel = best();
    // Relaxed order is enough because only the pointer is handed over; this code never writes to
    // the kernel it points to.
    chosenKernel.store(&kernel, std::memory_order_relaxed);
    return kernel;
}

bool always()
{
    return true;
}

// This and the four wrappers below serve calls made while standIn is still active: each stores the
// choice, then forwards the same arguments, so the first caller gets a real answer. A thread that
// loaded standIn just before the store merely chooses again.
Resultado verifyFirst(const char *text, std::size_t length)
{
    return chooseKernel().verify(text, length);
}

Resultado verify16First(const char16_t *text, std::size_t length)
{
    return chooseKernel().verify16(text, length);
}

void verifyManyFirst(const std::string_view *texts, std::size_t n, Resultado *answers)
{
    chooseKernel().verifyMany(texts, n, answers);
}

Explicacao explainFirst(const char *text, std::size_t length)
{
    return chooseKernel().explain(text, length);
}

std::size_t compactDigitsFirst(const char16_t *text, std::size_t length, char16_t *out)
{
    return chooseKernel().compactDigits(text, length, out);
}

// Absent from allKernels, so kernels() never lists it and useKernel cannot select it by name.
const Kernel standIn = {
    "", always, verifyFirst, verify16First, verifyManyFirst, explainFirst, compactDigitsFirst,
};

} // namespace

// Starting at standIn rather than null lets callers go through the pointer without testing whether
// a choice was made.
std::atomic<const Kernel *> chosenKernel{ &standIn };

std::vector<std::string_view> kernels()
{
    std::vector<std::string_view> names;
    for (const Kernel *kernel : allKernels) {
        if (kernel->supported())
            names.push_back(kernel->name);
    }
    return names;
}

bool useKernel(std::string_view name)
{
    if (name.empty()) {
        // Runs the selection again, replacing whatever an earlier call forced.
        chooseKernel();
        return true;
    }
    for (const Kernel *kernel : allKernels) {
        if (kernel->name == name && kernel->supported()) {
            chosenKernel.store(kernel, std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}

std::string_view activeKernelName()
{
    const Kernel &kernel = activeKernel();
    // Asking for the name before any check makes the choice too, and stores it.
    return &kernel == &standIn ? chooseKernel().name : kernel.name;
}

} // namespace core
