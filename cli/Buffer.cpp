// SPDX-License-Identifier: MIT
#include "Buffer.h"

#include <cstdlib>
#include <new>

Buffer::Buffer(std::size_t capacity)
{
    grow(capacity);
}

Buffer::~Buffer()
{
    std::free(m_data);
}

void Buffer::grow(std::size_t n)
{
    if (n <= m_capacity)
        return;
    // A first capacity is as asked, so that a block is the size it was
    // given (the tests make some of a few hundred bytes); then it doubles.
    std::size_t capacity = m_capacity ? m_capacity : n < 64 ? 64 : n;
    while (capacity < n)
        capacity *= 2;
    void *moved = std::realloc(m_data, capacity);
    if (!moved)
        throw std::bad_alloc();
    m_data = static_cast<char *>(moved);
    m_capacity = capacity;
}

void Buffer::reset(std::size_t capacity)
{
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
    grow(capacity);
}

void Buffer::makeRoom(std::size_t n)
{
    grow(m_size + n);
}

void Buffer::appendLarge(const char *bytes, std::size_t n)
{
    std::memcpy(reserve(n), bytes, n);
    m_size += n;
}
