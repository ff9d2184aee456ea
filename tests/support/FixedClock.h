#pragma once
// A fixed time zone and fixed dates for tests of calendar days: "yesterday"
// and "the same day" must not depend on when or where the suite runs (a
// daylight-saving change, a run across midnight).
#include <cstdlib>
#include <ctime>
#include <string>

namespace ztest {

// Noon local time of a calendar date (in the zone in force).
inline std::time_t noonOf(int year, int month, int day)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// The date the game-level tests play on.
inline std::time_t testToday()
{
    return noonOf(2024, 3, 11);
}

// Sets TZ=UTC while it lives; puts the old zone back.
class UtcZone {
public:
    UtcZone()
    {
        const char* tz = std::getenv("TZ");
        m_had = tz != nullptr;
        if (m_had) m_old = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~UtcZone()
    {
        if (m_had) {
            setenv("TZ", m_old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    UtcZone(const UtcZone&) = delete;
    UtcZone& operator=(const UtcZone&) = delete;

private:
    std::string m_old;
    bool m_had = false;
};

} // namespace ztest
