/*
 * Works out which day of the reward cycle is due, hands out that day's rewards once and returns
 * their text. Init runs LoadData, which derives the day from the stored time and the clock but
 * writes nothing. Sign then pays through Reward and grant, and SaveData stores the new day and
 * time. A day that is never claimed therefore leaves the storage as it was.
 */
#include "Classes/Progress/Sign.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/MessageFormat.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace Zephra {

namespace {
constexpr const char* kDaysKey = "AlreadySignedDays";
constexpr const char* kTimeKey = "LastSignTime";

struct CalendarDate {
    int year;
    int yday;
    bool operator==(const CalendarDate& o) const { return year == o.year && yday == o.yday; }
};

CalendarDate dateOf(std::time_t t)
{
    const std::tm local = engine::localTime(t);
    return {local.tm_year, local.tm_yday};
}

// The local date after the one of t (mktime carries over months and years).
CalendarDate nextDateOf(std::time_t t)
{
    std::tm local = engine::localTime(t);
    local.tm_mday += 1;
    local.tm_hour = 12; // away from daylight-saving edges
    // A negative value makes mktime decide whether daylight saving applies on the new date,
    // instead of carrying over the answer for the old one.
    local.tm_isdst = -1;
    return dateOf(std::mktime(&local));
}

std::string message(unsigned short id)
{
    return TPLSingleton<CConfigureMgr>::getSingleton().GetPromptMessage(CSign::kMessageModule, id);
}

// Battle items and lives: property and message of each reward type.
struct PropertyReward {
    int type;
    unsigned property;
    unsigned short messageId;
};
// Planes and guns are absent because their value is an id, not an amount; grant handles them after
// this table.
constexpr PropertyReward kPropertyRewards[] = {
    {ESR_Gold, HeroProperty::Gold, 3},          {ESR_Life, HeroProperty::Life, 6},
    {ESR_SupperBullet, HeroProperty::SupperBullet, 7}, {ESR_Bomb, HeroProperty::Bomb, 8},
    {ESR_Heidong, HeroProperty::Heidong, 9},    {ESR_Saotu, HeroProperty::Saotu, 10},
};
} // namespace

bool CSign::Init()
{
    // Later calls keep the first result, so a run that passes midnight stays on its day unless
    // reset or LoadData is called.
    if (!m_loaded) {
        LoadData();
        m_loaded = true;
    }
    return true;
}

void CSign::reset()
{
    m_signedDays = 0;
    m_alreadySigned = false;
    m_lastSignTime = 0;
    m_loaded = false;
}

void CSign::LoadData()
{
    CLocalStorage& storage = TPLSingleton<CLocalStorage>::getSingleton();
    m_signedDays = storage.GetItem<unsigned char>(kStorageId, kDaysKey);
    gameLog(LML_INFO, "Already sign days : {%d}", static_cast<int>(m_signedDays));
    const std::time_t now = m_now ? m_now() : engine::wallTime();
    const long last = storage.GetItem<long>(kStorageId, kTimeKey);
    // A stored time of 0 counts as never signed and opens day 1.
    if (last == 0) {
        m_signedDays = 1;
    } else if (now < last) {
        // Marking the day as signed makes Sign return an empty text. The early return leaves
        // m_lastSignTime untouched and skips the cycle check below.
        m_alreadySigned = true;
        const std::tm local = engine::localTime(now);
        char text[64] = {};
        std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
        gameLog(LML_INFO, "Sign time invalide : %s", text);
        return;
    } else if (nextDateOf(last) == dateOf(now)) {
        // A stored day 3 signed yesterday becomes 4; a stored 7 becomes 8, which the cycle check
        // below turns into 1.
        m_signedDays = static_cast<unsigned char>(m_signedDays + 1);
    } else if (dateOf(last) == dateOf(now)) {
        m_alreadySigned = true;
    } else {
        m_signedDays = 1;
    }
    if (m_signedDays > kCycleDays) m_signedDays = 1;
    // Only held in memory until Sign calls SaveData. When today is already signed it is not filled
    // in, so SaveData should not be called on its own after such a load.
    if (!m_alreadySigned) m_lastSignTime = static_cast<long>(now);
}

std::string CSign::Sign()
{
    if (m_alreadySigned) return std::string();
    // Reward reads m_signedDays, and the day is stored and closed even when it finds no row and
    // returns an empty text.
    std::string text = Reward();
    SaveData();
    m_alreadySigned = true;
    return text;
}

void CSign::SaveData()
{
    CLocalStorage& storage = TPLSingleton<CLocalStorage>::getSingleton();
    storage.SetItem<unsigned char>(kStorageId, kDaysKey, m_signedDays);
    storage.SetItem<long>(kStorageId, kTimeKey, m_lastSignTime);
}

// The value is an amount for the types in kPropertyRewards and an id for planes and guns. The type
// must be a valid ESRType, since whatever matches neither the table nor ESR_Plane is treated as a
// gun.
std::string CSign::grant(int type, int value)
{
    EquipmentManager& equipment = TPLSingleton<EquipmentManager>::getSingleton();
    const CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    for (const PropertyReward& reward : kPropertyRewards) {
        if (reward.type != type) continue;
        TPLSingleton<CHero>::getSingleton().AddInt(reward.property, value);
        // A text missing from the prompt file gives an empty line, not the bare number.
        const std::string text = message(reward.messageId);
        return text.empty() ? text : FormatWithNumber(text, value);
    }
    if (type == ESR_Plane) {
        equipment.BuyPlaneSuc(value);
        const planePackegingCfg* plane = config.getPlaneCfg(value);
        const std::string text = message(4);
        // Without a plane row the message is returned unformatted; the plane has been granted by
        // then either way.
        return plane != nullptr && !text.empty() ? FormatWithName(text, plane->text1) : text;
    }
    // ESR_Gun; the caller has checked the type.
    equipment.BuyGunSuc(value);
    const eqCfg* gun = config.getEquipCfg(value);
    const std::string text = message(5);
    return gun != nullptr && !text.empty() ? FormatWithName(text, gun->name) : text;
}

std::string CSign::Reward()
{
    const SignRewardUnit* row = TPLSingleton<CConfigureMgr>::getSingleton().GetSignRewardCfg(m_signedDays);
    if (row == nullptr) {
        gameLog(LML_INFO, "Invalid Sign days : %d", static_cast<int>(m_signedDays));
        return std::string();
    }
    std::string text;
    bool first = true;
    for (const auto& [type, value] : row->rewards) {
        // The range test relies on the ESRType values being contiguous from ESR_Gold to ESR_Saotu.
        if (type < ESR_Gold || type > ESR_Saotu) {
            gameLog(LML_INFO, "Invalid ESRType : %d", type);
            continue;
        }
        if (!first) text += "\r\n";
        text += grant(type, value);
        // Cleared only after a grant, so a skipped entry adds no line break: types 1, 9 and 4 give
        // two lines.
        first = false;
    }
    return text;
}

} // namespace Zephra
