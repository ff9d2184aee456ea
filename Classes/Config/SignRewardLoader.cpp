/*
 * Loads the sign-in rewards, splitting each row's reward text into pairs, and finds a row by its
 * position. LoadConfig must keep the rows in file order, since GetSignRewardCfg turns the day
 * straight into an index.
 */
#include "Classes/Config/SignRewardLoader.h"

#include "Classes/Config/TableText.h"

namespace Zephra {

SignRewardUnit SignRewardReader::LoadCfg(Vexa::CsvReader& reader)
{
    SignRewardUnit unit;
    // Only the low 8 bits are kept, so 257 would be stored as 1.
    unit.day = static_cast<unsigned char>(optInt(reader, 0) & 0xff);
    unit.rewardText = optString(reader, 1);
    const std::vector<int> pieces = splitInts(unit.rewardText, '+');
    // Testing i + 1 keeps the second read inside the vector: "1+100+2" gives the pair (1, 100) and
    // drops the 2.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) unit.rewards.emplace_back(pieces[i], pieces[i + 1]);
    return unit;
}

void SignRewardReader::LoadInternal(Vexa::CsvReader& reader, std::vector<SignRewardUnit>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CSignRewardLoader::LoadConfig()
{
    static const TableHints hints{"SignInRewardCfg.csv", 2, 2, 20, NoDataError::ItemIdentity,
                                  ": File data is null!", "CSignRewardLoader::LoadConfig"};
    SignRewardReader::LoadInternal(*openTable(hints), m_units);
    return true;
}

const SignRewardUnit* CSignRewardLoader::GetSignRewardCfg(unsigned char day) const
{
    // Day 1 maps to index 0; day 0 maps to -1, which is out of range and gives null.
    return recordAt(m_units, static_cast<long>(day) - 1);
}

} // namespace Zephra
