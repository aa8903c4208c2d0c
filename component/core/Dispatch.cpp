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
    return scalar::kernel;
}

} // namespace

// Every thread that comes first stores the same kernel, so no lock is needed.
std::atomic<const Kernel *> chosenKernel{ nullptr };

const Kernel &chooseKernel()
{
    const Kernel &kernel = best();
    chosenKernel.store(&kernel, std::memory_order_relaxed);
    return kernel;
}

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
    return activeKernel().name;
}

} // namespace core
