/*
 * Loads the ordered steps of a boss challenge and serves them by position. LoadConfig reads the
 * rows into a local list, checks it, and only then hands it to m_units, which the getters read.
 */
#include "Classes/Config/BossChallengeLoader.h"

#include "Classes/Config/Exception.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"

namespace Zephra {

BossChallengeUnit BossChallengeReader::LoadCfg(Vexa::CsvReader& reader)
{
    BossChallengeUnit unit;
    unit.progress = optInt(reader, 0);
    unit.stageId = optInt(reader, 1);
    unit.monsterId = optInt(reader, 2);
    unit.reward = optInt(reader, 3);
    return unit;
}

void BossChallengeReader::LoadInternal(Vexa::CsvReader& reader, std::vector<BossChallengeUnit>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool BossChallengeLoader::LoadConfig()
{
    static const TableHints hints{"BossChallenge.csv", 2, 4, 20, NoDataError::ItemIdentity, ": File data is null!",
                                  "BossChallengeLoader::LoadConfig"};
    // Kept apart from m_units so that an exception from reading or from the empty check leaves the
    // earlier steps in place.
    std::vector<BossChallengeUnit> units;
    BossChallengeReader::LoadInternal(*openTable(hints), units);
    if (units.empty()) {
        ZEPHRA_EXCEPT(ItemIdentityException, "boss challenge table has no step!", "BossChallengeLoader::LoadConfig");
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Row 0 must carry progress 1, row 1 progress 2. A mismatch is only logged and loading
        // goes on.
        if (units[i].progress != static_cast<int>(i) + 1) {
            gameLog(LML_INFO, "BossChallengeLoader::LoadConfig: row %zu has progress %d, expected %zu", i, units[i].progress,
                        i + 1);
        }
    }
    m_units = std::move(units);
    return true;
}

const BossChallengeUnit* BossChallengeLoader::GetChallengeCfg(int position) const
{
    return recordAt(m_units, position);
}

int BossChallengeLoader::getChallengeBossMaxProgress() const
{
    // back() on an empty vector is undefined, hence the test first.
    return m_units.empty() ? 0 : m_units.back().progress;
}

} // namespace Zephra
