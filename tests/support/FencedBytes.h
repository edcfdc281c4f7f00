#pragma once
#include <QByteArray>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

// A copy of some bytes in memory of its own, of which every byte from lFrom on cannot be read: a
// reader that goes there ends the process with a fault. It shows that a decoder stops reading
// where it says it does.
class FencedBytes {
public:
    FencedBytes(const QByteArray& bytes, qsizetype lFrom)
    {
        const qsizetype page = sysconf(_SC_PAGESIZE);
        // The copy starts where its byte lFrom falls on the start of a page.
        const qsizetype lead = (page - lFrom % page) % page;
        m_size = std::size_t((lead + bytes.size() + page - 1) / page * page + page);
        m_map = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m_map == MAP_FAILED) {
            m_map = nullptr;
            return;
        }
        char* copy = static_cast<char*>(m_map) + lead;
        std::memcpy(copy, bytes.constData(), std::size_t(bytes.size()));
        mprotect(copy + lFrom, m_size - std::size_t(lead + lFrom), PROT_NONE);
        m_bytes = QByteArray::fromRawData(copy, bytes.size());
    }
    ~FencedBytes()
    {
        if (m_map != nullptr)
            munmap(m_map, m_size);
    }
    FencedBytes(const FencedBytes&) = delete;
    FencedBytes& operator=(const FencedBytes&) = delete;

    // The bytes, read where they lie (empty if no memory could be had).
    const QByteArray& Bytes() const { return m_bytes; }

private:
    void* m_map = nullptr;
    std::size_t m_size = 0;
    QByteArray m_bytes;
};
