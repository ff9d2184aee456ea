#pragma once
// CSign: one reward per calendar day on a seven-day cycle. Coming back the
// next calendar day moves one day on; missing a day (or a day after day 7)
// starts again at day 1. The state is worked out once per process (Init).
//
// Days are compared as local calendar dates (year and day of the year), so
// 31 December → 1 January is the next day and the same date a year later
// is not "already signed". A clock set before the last sign-in refuses
// signing for the run. Stored in tbSign: "AlreadySignedDays" (byte),
// "LastSignTime" (long, seconds since the epoch).
#include <ctime>
#include <functional>
#include <string>

#include "Classes/Support/TPLSingleton.h"

namespace Zephra {

enum ESRType : int {
    ESR_Gold = 1,
    ESR_Plane = 2,
    ESR_Gun = 3,
    ESR_Life = 4,
    ESR_SupperBullet = 5,
    ESR_Bomb = 6,
    ESR_Heidong = 7,
    ESR_Saotu = 8,
};

class CSign : public TPLSingleton<CSign> {
public:
    static constexpr unsigned char kStorageId = 2;
    static constexpr unsigned char kCycleDays = 7;
    static constexpr unsigned char kMessageModule = 8;

    bool Init();
    void LoadData();
    bool AlreadySign() const { return m_alreadySigned; }
    // Today's rewards and their text, once per run; "" when already signed.
    std::string Sign();
    std::string Reward();
    void SaveData();

    unsigned char getSignedDays() const { return m_signedDays; }
    long getLastSignTime() const { return m_lastSignTime; }
    // The clock (time(nullptr) unless replaced; tests travel in time).
    void setTimeSource(std::function<std::time_t()> now) { m_now = std::move(now); }
    // Forgets the loaded state so Init works it out again (tests).
    void reset();

private:
    std::string grant(int type, int value);

    unsigned char m_signedDays = 0;
    bool m_alreadySigned = false;
    long m_lastSignTime = 0;
    bool m_loaded = false;
    std::function<std::time_t()> m_now;
};

} // namespace Zephra
