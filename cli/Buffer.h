// SPDX-License-Identifier: MIT
#ifndef BUFFER_H
#define BUFFER_H

#include <cstddef>
#include <cstring>
#include <string_view>

// Bytes that grow at their end, for input blocks and for the answers written
// for them. It grows with realloc, which moves large blocks by remapping
// their pages rather than copying them, so that a line of hundreds of
// megabytes is never held twice. A subclass may empty it instead of growing
// (the output sink does).
class Buffer
{
public:
    Buffer() = default;
    explicit Buffer(std::size_t capacity);
    virtual ~Buffer();

    Buffer(const Buffer &) = delete;
    Buffer &operator=(const Buffer &) = delete;

    char *data() { return m_data; }
    const char *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    std::size_t room() const { return m_capacity - m_size; }
    char *end() { return m_data + m_size; }
    std::string_view view() const { return { m_data, m_size }; }

    // Room for n more bytes at end(), which the caller fills, then commits.
    char *reserve(std::size_t n)
    {
        if (m_capacity - m_size < n)
            makeRoom(n);
        return m_data + m_size;
    }
    void commit(std::size_t n) { m_size += n; }

    void append(const char *bytes, std::size_t n)
    {
        if (m_capacity - m_size < n) {
            appendLarge(bytes, n);
            return;
        }
        if (n != 0)
            std::memcpy(m_data + m_size, bytes, n);
        m_size += n;
    }
    void append(std::string_view bytes) { append(bytes.data(), bytes.size()); }
    void append(char c) { *reserve(1) = c, ++m_size; }

    void clear() { m_size = 0; }
    void resize(std::size_t n) { m_size = n; }
    // Capacity for at least n bytes in all.
    void grow(std::size_t n);
    // Gives the memory back and starts again with the given capacity.
    void reset(std::size_t capacity);

protected:
    // Called when n bytes do not fit: grows, or (in a subclass) empties.
    virtual void makeRoom(std::size_t n);
    virtual void appendLarge(const char *bytes, std::size_t n);

private:
    char *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

#endif // BUFFER_H
