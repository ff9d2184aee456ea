/*
 * Turns the text settings of a ConfigFile into the typed fields of a Display record. Parse goes
 * once through a fixed set of keys, and small helpers fetch each text, test it for emptiness and
 * convert it. No state is kept between calls and no field is computed from another. A field
 * assigned here is overwritten even when its key is absent, so a value put there beforehand does
 * not survive.
 */
#include "Classes/Config/DisplayParse.h"

#include "Classes/Support/GameLog.h"
#include "Classes/Support/StringConverter.h"
#include "Classes/Support/StringUtil.h"

namespace Zephra {

namespace {

// Section names for getSetting, which takes the key first and the section second; a swapped pair
// would still compile and look up the wrong entry.
const char* const kGeneral = "General";
const char* const kLogic = "Logic";

void readColor(const ConfigFile& file, const char* key, DisplayColor& color)
{
    const std::string value = file.getSetting(key, kGeneral);
    const std::vector<std::string> fields = value.empty() ? std::vector<std::string>()
                                                          : StringUtil::split(value, ",");
    // The size test guards fields[0] to fields[2]. An entry such as "255,0" has two fields and
    // turns white as a whole instead of keeping its first two numbers.
    if (fields.size() < 3) {
        color = DisplayColor{};
        gameLog(LML_WARNING, "Display.cfg: colour %s missing or short (\"%s\"), using white", key, value.c_str());
        return;
    }
    // Channels stay on the file's own scale: "255,128,0" is stored as 255.0, 128.0 and 0.0, with
    // no division or clamping here.
    color.r = static_cast<float>(StringConverter::parseInt(fields[0], 0));
    color.g = static_cast<float>(StringConverter::parseInt(fields[1], 0));
    color.b = static_cast<float>(StringConverter::parseInt(fields[2], 0));
}

float readReal(const ConfigFile& file, const char* key, const char* section, float fallback)
{
    const std::string value = file.getSetting(key, section);
    return value.empty() ? fallback : StringConverter::parseReal(value, fallback);
}

int readInt(const ConfigFile& file, const char* key, const char* section, int fallback)
{
    const std::string value = file.getSetting(key, section);
    // The fallback stands in for an empty value only. Text that is present is parsed with 0
    // instead, so an empty Stand gives 1 but an unreadable one gives 0.
    return value.empty() ? fallback : StringConverter::parseInt(value, 0);
}

bool readBool(const ConfigFile& file, const char* key)
{
    const std::string value = file.getSetting(key, kGeneral);
    return value.empty() ? false : StringConverter::parseBool(value, false);
}

std::string readText(const ConfigFile& file, const char* key, const char* fallback)
{
    const std::string value = file.getSetting(key, kGeneral);
    return value.empty() ? std::string(fallback) : value;
}

} // namespace

void DisplayParse::Parse(const ConfigFile& file, Display& display)
{
    readColor(file, "EnemyHurtColor", display.EnemyHurtColor);
    display.EnemyColorFadeTime = readReal(file, "EnemyColorFadeTime", kGeneral, 1.0f);
    readColor(file, "PlayerHurtColor", display.PlayerHurtColor);
    display.PlayerColorFadeTime = readReal(file, "PlayerColorFadeTime", kGeneral, 1.0f);
    const std::string critical = file.getSetting("EnemyHpCritical", kGeneral);
    // The file holds a percentage and the field a fraction, so 35 becomes 0.35. The float divisor
    // matters: integer division would turn 0 to 99 into 0. The default 0.2f is already a fraction
    // and is not divided.
    display.EnemyHpCritical =
        critical.empty() ? 0.2f : static_cast<float>(StringConverter::parseInt(critical, 0)) / 100.0f;
    readColor(file, "EnemyHpCriticalColor", display.EnemyHpCriticalColor);
    display.EnemyHpCriticalSparkTime = readReal(file, "EnemyHpCriticalSparkTime", kGeneral, 1.0f);
    display.ShowCollision = readBool(file, "ShowCollision");
    display.Stand = readInt(file, "Stand", kGeneral, 1);
    display.Welter = readInt(file, "Welter", kGeneral, 2);
    display.LeftSlide = readInt(file, "LeftSlide", kGeneral, 3);
    display.RightSlide = readInt(file, "RightSlide", kGeneral, 4);
    display.DropItemAccelerate = readInt(file, "DropItemAccelerate", kGeneral, 1500);
    display.DropItemDistance = readInt(file, "DropItemDistance", kGeneral, 300);
    display.DebugData = readBool(file, "DebugData");
    display.BulletPicture = readText(file, "BulletPicture", "zidan.png");
    display.DropItemPicture = readText(file, "DropItemPicture", "Drop_wupin.png");
    display.ScanBombTime = readReal(file, "ScanBombTime", kGeneral, 1.0f);
    display.SupperBulletDuration = readReal(file, "SupperBulletDuration", kGeneral, 5.0f);
    display.LogDetail = readInt(file, "LogDetail", kGeneral, 0);
    display.LineBombCollisionWidth = readInt(file, "LineBombCollisionWidth", kGeneral, 120);
    display.ChallengeCost = readInt(file, "ChallengeCost", kLogic, 1000);
    display.IterationInterval = readReal(file, "IterationInterval", kLogic, 0.017f);
}

} // namespace Zephra
