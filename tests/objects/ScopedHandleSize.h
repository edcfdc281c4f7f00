#pragma once
#include "docmodel/ProcessState.h"
#include <cstdint>

// Sets the handle size for a test and puts the former one back.
class ScopedHandleSize {
public:
    explicit ScopedHandleSize(std::int32_t lSize) : m_lSaved(g_HandleSize) { g_HandleSize = lSize; }
    ~ScopedHandleSize() { g_HandleSize = m_lSaved; }
    ScopedHandleSize(const ScopedHandleSize&) = delete;
    ScopedHandleSize& operator=(const ScopedHandleSize&) = delete;

private:
    std::int32_t m_lSaved;
};
