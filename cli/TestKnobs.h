// SPDX-License-Identifier: MIT
#ifndef TESTKNOBS_H
#define TESTKNOBS_H

#include <cstddef>
#include <cstdint>

// Settings for the tests only, read once from the environment, so that the
// tests reach every path of the data work at a small cost and whatever the
// machine: "many blocks" in kilobytes rather than megabytes, the worker
// pool on one processor or with more workers than processors. Unset, empty
// or not a whole number, each leaves the program as it ships. Users have
// no need of them; their names and meaning stay as they are.
//
//   VALIDADOR_TEST_BLOCK_BYTES     the size of an input block, for every
//                                  format (at least 64)
//   VALIDADOR_TEST_WORKERS         the worker threads: 0 answers every
//                                  block on the reading thread, N from 1
//                                  to 64 starts a pool of N, whatever the
//                                  processors
//   VALIDADOR_TEST_PROGRESS_BYTES  the size of a regular file from which
//                                  progress starts on its own
namespace TestKnobs {

// Each gives `otherwise` where its variable is not set to a whole number.
std::size_t blockBytes(std::size_t otherwise);
unsigned workers(unsigned otherwise);
std::uint64_t progressBytes(std::uint64_t otherwise);

} // namespace TestKnobs

#endif // TESTKNOBS_H
