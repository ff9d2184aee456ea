/*
 * Keeps settings and guide progress in one object, created on first use, whose constructor reads
 * the settings file and whose destructor writes it back. Reading goes from raw bytes through
 * ConfigFile and SettingsReader into the fields; saving builds the whole text in memory first.
 * AddGuideId records a seen guide under its group, and CheckAllNoviceGuides then turns a full
 * group into a completed one or marks single flagged guides. Those two results are what a save
 * stores of the seen guides. Saving looks guides up in CConfigureMgr, so that table must still be
 * available when the object is destroyed.
 */
#include "Classes/Progress/UserCustomData.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "Classes/Config/ConfigFile.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Support/StringConverter.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace Zephra {

namespace {
UserCustomData* g_instance = nullptr;

bool contains(const std::vector<int>& list, int id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

void addOnce(std::vector<int>& list, int id)
{
    if (!contains(list, id)) list.push_back(id);
}

// Walks the groups in turn and returns the first row with this id, which is how callers get from a
// bare guide id to its groupId. Null means the table has no such guide.
const ngCfg* guideRow(int id)
{
    // The loader's own lookup raises for a missing id; here that is a plain "no".
    for (const auto& [group, steps] : TPLSingleton<CConfigureMgr>::getSingleton().getNoviceGuideCfgs()) {
        for (const ngCfg& step : steps) {
            if (step.id == id) return &step;
        }
    }
    return nullptr;
}

// Reads one setting only when the key is present; a missing one keeps
// the default.
class SettingsReader {
public:
    explicit SettingsReader(const ConfigFile& file) : m_file(file) {}

    // The cast lets one template fill bools, floats and the OperationMode enum, whose parser
    // yields a plain int. If the key has several values, the first one returned counts.
    template <typename Parse, typename T>
    void read(const char* key, const char* section, Parse parse, T& field) const
    {
        const std::vector<std::string> values = m_file.getMultiSetting(key, section);
        if (!values.empty()) field = static_cast<T>(parse(values.front()));
    }

    // Splits at commas and skips empty pieces: 1,,3 gives 1 and 3, while 1,x gives 1 and 0 because
    // an unreadable piece parses as 0.
    std::vector<int> ids(const char* key, const char* section) const
    {
        std::vector<int> out;
        std::stringstream in(m_file.getSetting(key, section));
        std::string piece;
        while (std::getline(in, piece, ',')) {
            if (!piece.empty()) out.push_back(StringConverter::parseInt(piece, 0));
        }
        return out;
    }

private:
    const ConfigFile& m_file;
};

bool parseBool(const std::string& text)
{
    return StringConverter::parseBool(text, false);
}
float parseReal(const std::string& text)
{
    return StringConverter::parseReal(text, 0.f);
}
int parseInt(const std::string& text)
{
    return StringConverter::parseInt(text, 0);
}

std::string joined(const std::vector<int>& ids)
{
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) out += ",";
        out += std::to_string(ids[i]);
    }
    return out;
}

// Six significant digits write 0.1f as 0.1 instead of its longer binary expansion. A value read
// back can therefore differ from the saved one in its last bits.
std::string realText(float value)
{
    std::ostringstream out;
    out.precision(6);
    out << value;
    return out.str();
}
} // namespace

UserCustomData* shareUserCustomData()
{
    if (g_instance == nullptr) g_instance = new UserCustomData();
    return g_instance;
}

// The delete runs the destructor and so the save. A second call finds null and writes nothing; a
// later shareUserCustomData() reads the file afresh.
void purgeUserCustomData()
{
    delete g_instance;
    g_instance = nullptr;
}

UserCustomData::UserCustomData()
{
    ParseUserCustomData();
}

UserCustomData::~UserCustomData()
{
    SaveUserCustomData();
}

std::string UserCustomData::getFilePath()
{
    return engine::FileUtils::getInstance()->getWritablePath() + kFileName;
}

// Calling this again is not a reset: a key absent from the file leaves the current value standing,
// while both id lists are replaced by what the file holds.
void UserCustomData::ParseUserCustomData()
{
    const std::string path = getFilePath();
    gameLog(LML_INFO, "%s", path.c_str());
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before error, because the library may set error for a missing file too; a first start
    // would then log a warning.
    if (status.type() == std::filesystem::file_type::not_found) return;   // a first start
    std::string bytes;
    std::string problem;
    if (error) {
        problem = error.message();
    } else if (!std::filesystem::is_regular_file(status)) {
        problem = "not a file";
    } else {
        std::ifstream in(path, std::ios::binary);
        // An empty file sets the fail bit on text, not on in, so it passes as read and no problem
        // is recorded.
        std::ostringstream text;
        if (in) text << in.rdbuf();
        if (!in || in.bad()) problem = std::strerror(errno);
        bytes = text.str();
    }
    if (!problem.empty()) {
        gameLog(LML_WARNING, "%s cannot be read (%s): the settings start from their defaults", path.c_str(),
                problem.c_str());
        return;
    }
    ConfigFile file;
    file.loadFromMemory(bytes.data(), bytes.size(), "\t:=", true);
    const SettingsReader settings(file);
    settings.read("ShowGuide", "NoviceGuide", parseBool, m_guide.showGuide);
    m_guide.groupIds = settings.ids("GroupIds", "NoviceGuide");
    m_flaggedGuideIds = settings.ids("GuideIds", "NoviceGuide");
    settings.read("MusicFlag", "Music", parseBool, m_setting.musicFlag);
    settings.read("MusicVolume", "Music", parseReal, m_setting.musicVolume);
    settings.read("EffectFlag", "Music", parseBool, m_setting.effectFlag);
    settings.read("EffectVolume", "Music", parseReal, m_setting.effectVolume);
    // The enum is based on int, so a number without an enumerator, such as 7, is kept and written
    // back unchanged.
    settings.read("Mode", "OperateMode", parseInt, m_setting.operationMode);
    settings.read("OperatorVolume", "OperateMode", parseReal, m_setting.operatorVolume);
}

bool UserCustomData::SaveUserCustomData()
{
    // Must run before the text is built, since triggeredIds is not written. Of an unfinished group
    // only the guides whose row has flag set survive a restart, through GuideIds.
    CheckAllNoviceGuides();
    const std::string path = getFilePath();
    gameLog(LML_INFO, "%s", path.c_str());
    std::string text = "[NoviceGuide]\n";
    text += "ShowGuide=" + StringConverter::toString(m_guide.showGuide) + "\n";
    if (!m_guide.groupIds.empty()) text += "GroupIds=" + joined(m_guide.groupIds) + "\n";
    if (!m_flaggedGuideIds.empty()) text += "GuideIds=" + joined(m_flaggedGuideIds) + "\n";
    text += "[Music]\n";
    text += "MusicFlag=" + StringConverter::toString(m_setting.musicFlag) + "\n";
    text += "MusicVolume=" + realText(m_setting.musicVolume) + "\n";
    text += "EffectFlag=" + StringConverter::toString(m_setting.effectFlag) + "\n";
    text += "EffectVolume=" + realText(m_setting.effectVolume) + "\n";
    text += "[OperateMode]\n";
    text += "Mode=" + std::to_string(static_cast<int>(m_setting.operationMode)) + "\n";
    text += "OperatorVolume=" + realText(m_setting.operatorVolume) + "\n";

    const std::string temporary = path + ".tmp";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The flush is checked as well, because buffered text may fail only on its way to the
        // disk. The end of the block closes the stream before the rename.
        written = static_cast<bool>(out << text) && static_cast<bool>(out.flush());
    }
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        gameLog(LML_ERROR, "Could not write the settings file %s", path.c_str());
        return false;
    }
    return true;
}

// A guide may run when its group is not complete, it is neither seen nor flagged, and everything
// before it has been seen: first the earlier groups, then the earlier guides of its own group.
// This is more than a query: a missing predecessor also switches the guide flag off, and a save
// then stores that as ShowGuide=false.
bool UserCustomData::CanTriggerGuideId(int guideId)
{
    const ngCfg* row = guideRow(guideId);
    if (row == nullptr || CheckGroupIdTriggerd(row->groupId)) return false;
    if (CheckGuideIdTriggered(row->groupId, guideId) || contains(m_flaggedGuideIds, guideId)) return false;
    const CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    std::vector<int> before;
    config.getGroupIdsPreGroupId(row->groupId, before);
    for (int group : before) {
        if (!CheckGroupIdTriggerd(group)) {
            SetNoviceGuideFlag(false);
            return false;
        }
    }
    // The vector is used again for guide ids; a group id left in it would be tested as if it were
    // a guide.
    before.clear();
    config.getGuideIdsPreGuideIdInGroup(row->groupId, guideId, before);
    for (int id : before) {
        if (!CheckGuideIdTriggered(row->groupId, id)) {
            SetNoviceGuideFlag(false);
            return false;
        }
    }
    return true;
}

void UserCustomData::AddGuideId(int guideId)
{
    const ngCfg* row = guideRow(guideId);
    // Ignoring guides of a completed group keeps the entry erased by CheckAllNoviceGuides from
    // being created again by the map access below.
    if (row == nullptr || CheckGroupIdTriggerd(row->groupId)) return;
    addOnce(m_guide.triggeredIds[row->groupId], guideId);
    CheckAllNoviceGuides();
}

bool UserCustomData::CheckGuideIdTriggered(int groupId, int guideId) const
{
    const auto it = m_guide.triggeredIds.find(groupId);
    return it != m_guide.triggeredIds.end() && contains(it->second, guideId);
}

bool UserCustomData::CheckGroupIdTriggerd(int groupId) const
{
    return contains(m_guide.groupIds, groupId);
}

void UserCustomData::CheckAllNoviceGuides()
{
    const CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    for (auto it = m_guide.triggeredIds.begin(); it != m_guide.triggeredIds.end();) {
        const int group = it->first;
        // The size can stand for the number of different guides because AddGuideId stores an id
        // once. If group 3 has two guides, seen ids 7 and 8 give size 2, so 3 joins groupIds and
        // its entry goes.
        if (static_cast<int>(it->second.size()) == config.getNoviceGuideNumInGroup(group)) {
            addOnce(m_guide.groupIds, group);
            // erase returns the next entry, so this path must skip the ++it below; advancing the
            // erased iterator would be undefined.
            it = m_guide.triggeredIds.erase(it);
            continue;
        }
        for (int id : it->second) {
            const ngCfg* row = guideRow(id);
            // Reached only for unfinished groups; once a group is complete, its entry in groupIds
            // already blocks all its guides.
            if (row != nullptr && row->flag) addOnce(m_flaggedGuideIds, id);
        }
        ++it;
    }
}

} // namespace Zephra
