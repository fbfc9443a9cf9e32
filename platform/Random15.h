// A 15-bit pseudo-random generator giving 0..32767, in the role of the C library's rand():
// the same linear congruential sequence, seeded with 1 unless seeded otherwise.
// An object is not shared between threads; the process-wide one serves the UI thread.
#pragma once

#include <cstdint>

class Random15 {
public:
    static constexpr int kMax = 32767;

    explicit Random15(std::uint32_t seed = 1) : m_state(seed) {}
    void seed(std::uint32_t seed) { m_state = seed; }
    int next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }

private:
    std::uint32_t m_state;
};

// The process-wide generator.
Random15& ProgramRandom();
