// SPDX-License-Identifier: MIT
#ifndef CORE_DISPATCH_H
#define CORE_DISPATCH_H

#include <string_view>
#include <vector>

// The checks run on the best kernel the processor has, picked once at the
// first check. These let the tests and benchmarks run each kernel in turn.
namespace core {

// The kernels this processor can run, the best first; "scalar", the plain
// one, is always there and always last.
std::vector<std::string_view> kernels();

// Makes every check use the named kernel until told otherwise; an empty name
// gives the best back. False, and nothing changes, where this processor
// cannot run it. Meant for a single-threaded test or benchmark: checks
// running on other threads meanwhile may use either kernel.
bool useKernel(std::string_view name);

// The name of the kernel the checks use now.
std::string_view activeKernelName();

} // namespace core

#endif // CORE_DISPATCH_H
