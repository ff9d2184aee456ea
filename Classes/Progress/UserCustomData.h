#pragma once
// UserCustomData: the device settings (music and effect switches and
// volumes, control mode, operator volume) and the novice-guide progress, in
// "CustomData.cfg" in the writable directory:
//
//   [NoviceGuide]
//   ShowGuide=true
//   GroupIds=1,2          (only when not empty)
//   GuideIds=5            (only when not empty)
//   [Music]
//   MusicFlag=true
//   MusicVolume=1
//   EffectFlag=true
//   EffectVolume=0.5
//   [OperateMode]
//   Mode=0
//   OperatorVolume=1
//
// A key missing from the file keeps its default (music and effects on,
// volumes 1, mode 0, operator volume 1, guide on); a present value that
// does not parse reads as 0 / false. A file that cannot be read (a folder in
// its place, a read error) leaves every setting at its default, with a
// warning naming the file. Saving writes a temporary file and
// renames it over the old one, so a failed save never leaves half a file;
// the failure is logged.
//
// Created by shareUserCustomData() (reads the file), destroyed by
// purgeUserCustomData() (writes it).
#include <map>
#include <string>
#include <vector>

namespace Zephra {

enum OperationMode : int {
    OM_Default = 0,
};

struct CustomSetting {
    bool musicFlag = true;
    bool effectFlag = true;
    float musicVolume = 1.f;
    float effectVolume = 1.f;
    OperationMode operationMode = OM_Default;
    float operatorVolume = 1.f;
};

struct NoviceGuide {
    bool showGuide = true;
    std::vector<int> groupIds;                     // completed groups
    std::map<int, std::vector<int>> triggeredIds; // group → guides seen (not stored)
};

class UserCustomData {
public:
    static constexpr const char* kFileName = "CustomData.cfg";

    UserCustomData();
    ~UserCustomData();
    UserCustomData(const UserCustomData&) = delete;
    UserCustomData& operator=(const UserCustomData&) = delete;

    void ParseUserCustomData();
    // False (logged) when the file could not be written.
    bool SaveUserCustomData();
    static std::string getFilePath();

    CustomSetting& getCustomSetting() { return m_setting; }
    void setOperationMode(OperationMode mode) { m_setting.operationMode = mode; }
    void setOperatorVolume(float volume) { m_setting.operatorVolume = volume; }
    float getOperatorVolume() const { return m_setting.operatorVolume; }

    bool GetNoviceGuideFlag() const { return m_guide.showGuide; }
    void SetNoviceGuideFlag(bool show) { m_guide.showGuide = show; }
    NoviceGuide& GetNoviceGuide() { return m_guide; }
    const std::vector<int>& GetFlaggedGuideIds() const { return m_flaggedGuideIds; }

    bool CanTriggerGuideId(int guideId);
    void AddGuideId(int guideId);
    bool CheckGuideIdTriggered(int groupId, int guideId) const;
    bool CheckGroupIdTriggerd(int groupId) const;
    void CheckAllNoviceGuides();

private:
    CustomSetting m_setting;
    NoviceGuide m_guide;
    std::vector<int> m_flaggedGuideIds;
};

UserCustomData* shareUserCustomData();
void purgeUserCustomData();

} // namespace Zephra
