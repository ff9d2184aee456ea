#pragma once
// Base of every table loader. A derived loader overrides LoadConfig() (read
// its table into records; true on success) and keeps its records.
//
//   bool CMonsterTeamloader::LoadConfig()
//   {
//       unsigned long size = 0;
//       auto data = LoadFile("MonsterTeam.csv", size);   // raises on failure
//       Vexa::CsvReader reader(5, 6, 50);
//       reader.Parse(data.get(), static_cast<long>(size), "MonsterTeam.csv");
//       ...
//   }
#include <memory>

namespace Zephra {

class CCsvLoaderBase {
public:
    CCsvLoaderBase() = default;
    virtual ~CCsvLoaderBase();
    CCsvLoaderBase(const CCsvLoaderBase&) = delete;
    CCsvLoaderBase& operator=(const CCsvLoaderBase&) = delete;

    // The base has no table: false.
    virtual bool LoadConfig();

    // Reads the named resource through the engine's file utilities (search
    // paths; listed resources come back unscrambled) into a new buffer two
    // bytes larger than the file, ending in "\r\n"; *data receives it (free
    // with delete[]) and size the file size + 2. Raises
    // Vexa::CsvReaderException "failed to load file" (full path, row 0,
    // column 0) when nothing could be read, and "file is too large or too
    // small, currently only support maximize 100MB" above 100 MB.
    static void LoadFile(const char* name, unsigned char** data, unsigned long& size);
    // The same, owning the buffer (nothing leaks when the parse raises).
    static std::unique_ptr<unsigned char[]> LoadFile(const char* name, unsigned long& size);
};

} // namespace Zephra
