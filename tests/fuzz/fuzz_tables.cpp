// The game's table readers on arbitrary bytes: the first byte picks a table
// (with the reader hints its loader uses), the rest is the file. A bad table
// must raise the game's exceptions (CsvReaderException or the game's own),
// never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "Classes/Config/AchievementLoader.h"
#include "Classes/Config/BombLoader.h"
#include "Classes/Config/BulletLoader.h"
#include "Classes/Config/CsvReader.h"
#include "Classes/Config/DropLoader.h"
#include "Classes/Config/EquipLoader.h"
#include "Classes/Config/Exception.h"
#include "Classes/Config/GameLoader.h"
#include "Classes/Config/MonsterLoader.h"
#include "Classes/Config/MonsterTeamLoader.h"
#include "Classes/Config/MusicLoader.h"
#include "Classes/Config/PlanePackegingLoader.h"
#include "Classes/Config/SignRewardLoader.h"
#include "Classes/Config/SkillLoader.h"
#include "Classes/Config/StoreLoader.h"
#include "Classes/Config/StrengthenLoader.h"
#include "Classes/Support/LogManager.h"
#include "engine/base/Log.h"

namespace {

// One row pairs the reader's three layout hints with the loader that consumes the result. The
// function pointer gives loaders with different record types one signature, so a table can be
// picked at run time.
struct Table {
    const char* name;
    int firstRow;
    int columns;
    int bytesPerRow;
    void (*read)(Vexa::CsvReader& reader);
};

// Reads the whole table into the records its loader keeps.
template <typename Out, void (*LoadInternal)(Vexa::CsvReader&, Out&)>
void readInto(Vexa::CsvReader& reader)
{
    // The records are local and value-initialized, so nothing read from one input carries over to
    // the next. They are dropped on return and also when LoadInternal throws.
    Out out{};
    LoadInternal(reader, out);
}

using namespace Zephra;

// The order is part of the input format: the first byte is taken modulo these 14 rows, so 16
// selects index 2, Music.csv. Inserting or moving a row makes saved inputs exercise a different
// table.
const Table kTables[] = {
    {"Monster.csv", 5, 15, 128, readInto<std::vector<msCfg>, &MonsterReader::LoadInternal>},
    {"Store.csv", 5, 4, 14, readInto<std::vector<storeCfg>, &StoreReader::LoadInternal>},
    {"Music.csv", 5, 5, 50, readInto<std::vector<MusicCfg>, &MusicReader::LoadInternal>},
    {"Achievement.csv", 5, 7, 51, readInto<std::vector<AchievementCfg>, &AchievementReader::LoadInternal>},
    {"Bomb.csv", 5, 7, 50, readInto<std::vector<bbCfg>, &BombReader::LoadInternal>},
    {"Bullet.csv", 5, 13, 1, readInto<std::vector<btCfg>, &BulletReader::LoadInternal>},
    {"Drop.csv", 5, 6, 50, readInto<DropCfg, &DropReader::LoadInternal>},
    {"Equip.csv", 5, 20, 225, readInto<std::vector<eqCfg>, &EquipReader::LoadInternal>},
    {"GameLv.csv", 5, 26, 256, readInto<std::vector<glCfg>, &GameLvReader::LoadInternal>},
    {"MonsterTeam.csv", 5, 6, 50, readInto<std::vector<mtCfg>, &MonsterTeamReader::LoadInternal>},
    {"PlanePackeging.csv", 4, 16, 10,
     readInto<std::vector<planePackegingCfg>, &PlanePackegingReader::LoadInternal>},
    {"SignInRewardCfg.csv", 2, 2, 20, readInto<std::vector<SignRewardUnit>, &SignRewardReader::LoadInternal>},
    {"Skill.csv", 5, 7, 10, readInto<SkillCfg, &SkillReader::LoadInternal>},
    {"Strengthen.csv", 5, 6, 35, readInto<std::vector<StrengthenCfg>, &StrengthenReader::LoadInternal>},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The static initializer runs on the first input only; the log settings then hold for the
    // whole process.
    static const bool quiet = [] {
        engine::setConsoleLogEnabled(false);
        Zephra::LogManager::shareLogManager()->setExceptionLogging(false);
        return true;
    }();
    (void)quiet;
    // The selector byte must exist before data[0] is read. A one-byte input still goes on and
    // gives the reader an empty table.
    if (size < 1) return 0;
    const Table& table = kTables[data[0] % (sizeof kTables / sizeof kTables[0])];
    Vexa::CsvReader reader(table.firstRow, table.columns, table.bytesPerRow);
    // An exception from Parse skips the load, which needs a parsed reader. An exception type not
    // caught below escapes and ends the fuzzing run.
    try {
        reader.Parse(data + 1, static_cast<long>(size - 1), table.name);
        table.read(reader);
    } catch (const Vexa::CsvReaderException&) {
    } catch (const Zephra::Exception&) {
    }
    return 0;
}
