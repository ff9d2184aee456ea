#pragma once
// --frame-times FROM: the wall time of each headless frame from FROM on (the
// whole step: input, update, drawing and the frame's finished flush), and at
// the end one line on standard output:
//   frame time: median 1.234 ms, p90 2.345 ms over 600 frames (600..1199, drawn)
// A figure to compare builds and machines with; it never feeds the game, which
// runs on the manual clock either way.
#include <chrono>
#include <cstdio>
#include <vector>

namespace zephra {

class FrameTimes {
public:
    FrameTimes(bool enabled, unsigned long from, bool drawn) : m_enabled(enabled), m_from(from), m_drawn(drawn) {}

    // Times one step of frame number `frame` (1-based, as the run counts them).
    template <typename Step>
    void time(unsigned long frame, Step&& step)
    {
        if (!m_enabled || frame < m_from) {
            step();
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        if (m_times.empty()) m_first = frame;
        m_last = frame;
        m_times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }

    // Prints the line (or why there is none) when enabled.
    void report(std::FILE* out) const;

private:
    bool m_enabled;
    unsigned long m_from;
    bool m_drawn;
    unsigned long m_first = 0;
    unsigned long m_last = 0;
    std::vector<double> m_times;
};

} // namespace zephra
