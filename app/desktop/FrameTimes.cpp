/*
 * Sums up the collected step times as a median and a 90th percentile, sorting a copy so that the
 * samples themselves stay in frame order.
 */
#include "FrameTimes.h"

#include <algorithm>

namespace zephra {

void FrameTimes::report(std::FILE* out) const
{
    if (!m_enabled) return;
    if (m_times.empty()) {
        std::fprintf(out, "frame time: no frames timed (the run ended before frame %lu)\n", m_from);
        return;
    }
    std::vector<double> sorted = m_times;
    std::sort(sorted.begin(), sorted.end());
    // Rounds share times count down: 5 samples and 0.9 give 4.5, so index 4. The cap keeps a share
    // of 1.0 in range.
    const auto at = [&sorted](double share) {
        const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(share * static_cast<double>(sorted.size())));
        return sorted[i];
    };
    const size_t n = sorted.size();
    const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    std::fprintf(out, "frame time: median %.3f ms, p90 %.3f ms over %zu frames (%lu..%lu, %s)\n", median, at(0.9), n,
                 m_first, m_last, m_drawn ? "drawn" : "not drawn");
}

} // namespace zephra
