/*
 * Turns sprite sheets into named, reference-counted frames. loadSheet reads the file, finds its
 * texture and hands the dictionary to addSpriteFramesWithDictionary, which checks the whole sheet
 * before it stores a frame; only then are the sheet's names recorded. Two maps hold the state, one
 * from name to frame and one from sheet to names, and comparing them tells a later load whether
 * frames have gone missing. Dropping a frame here ends only the cache's own hold on it.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/formats/PlistReader.h"
#include "engine/formats/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// Reads the numbers of "{{a,b},{c,d}}" / "{a,b}" in order; false on anything else.
bool parseNumbers(const std::string& text, float* out, int wanted)
{
    // Commas and blanks are skipped alike, so only brace balance and the number count are checked;
    // parseRectString and parseSizeString test the leading brace themselves. On failure, out may
    // already hold some of the numbers.
    const char* s = text.c_str();
    int got = 0;
    int depth = 0;
    while (*s != '\0') {
        const char c = *s;
        if (c == '{') { ++depth; ++s; continue; }
        if (c == '}') { --depth; ++s; if (depth < 0) return false; continue; }
        if (c == ',' || c == ' ' || c == '\t') { ++s; continue; }
        char* end = nullptr;
        const float v = std::strtof(s, &end);
        // No progress means the text is not a number. The count is tested before the write, so a
        // surplus number cannot run past the end of out.
        if (end == s || got == wanted) return false;
        out[got++] = v;
        s = end;
    }
    return got == wanted && depth == 0;
}

std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    // The slash is kept so that a file name can be appended directly: "ui/a.plist" gives "ui/",
    // while "a.plist" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

bool parseNumberList(const std::string& text, float* out, int count) { return parseNumbers(text, out, count); }

bool parseRectString(const std::string& text, Rect& out)
{
    float v[4];
    // rfind from position 0 can match only at the start, so this is a prefix test. Parsing into a
    // local array leaves out unchanged on failure.
    if (text.rfind("{{", 0) != 0 || !parseNumbers(text, v, 4)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool parseSizeString(const std::string& text, Size& out)
{
    float v[2];
    if (text.empty() || text[0] != '{' || !parseNumbers(text, v, 2)) return false;
    out = Size(v[0], v[1]);
    return true;
}

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile) { return loadSheet(sheetFile, ""); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile, const std::string& textureFile)
{
    return loadSheet(sheetFile, textureFile);
}

bool SpriteFrameCache::loadSheet(const std::string& sheetFile, const std::string& textureOverride)
{
    // A sheet counts as loaded only while each recorded name still finds a frame; one gap sends
    // the whole sheet through reading again.
    auto known = m_sheets.find(sheetFile);
    if (known != m_sheets.end()) {
        bool complete = true;
        for (const std::string& name : known->second) {
            complete = complete && m_frames.at(name) != nullptr;
        }
        if (complete) return true;
    }
    PlistReader reader;
    Value root;
    if (!reader.readFile(sheetFile, &root)) {
        logAt(LogLevel::Error, "%s", reader.getError().c_str());
        return false;
    }
    if (root.getType() != Value::Type::Map) {
        logAt(LogLevel::Error, "%s: the sheet is not a dictionary", sheetFile.c_str());
        return false;
    }
    const ValueMap& sheet = root.asValueMap();
    std::string textureFile = textureOverride;
    if (textureFile.empty()) {
        const Value& t = sheet.get("texture");
        if (t.getType() != Value::Type::String || t.asString().empty()) {
            logAt(LogLevel::Error, "%s: missing \"texture\"", sheetFile.c_str());
            return false;
        }
        textureFile = t.asString();
        // Relative to the sheet first, then through the search paths as written.
        const std::string beside = directoryOf(sheetFile) + textureFile;
        // For a sheet path without a directory both names are equal, and the extra lookup is
        // skipped.
        if (beside != textureFile && FileUtils::getInstance()->isFileExist(beside)) {
            textureFile = beside;
        }
    }
    Texture2D* texture = TextureCache::getInstance().addImage(textureFile);
    if (texture == nullptr) {
        logAt(LogLevel::Error, "%s: texture %s cannot be loaded", sheetFile.c_str(), textureFile.c_str());
        return false;
    }
    if (!addSpriteFramesWithDictionary(sheet, texture, sheetFile)) {
        return false;
    }
    // Reached only after success, so a first load that fails leaves no entry and a later call
    // tries again. The list is emptied because a re-read finds the old names here.
    std::vector<std::string>& names = m_sheets[sheetFile];
    names.clear();
    for (const auto& kv : sheet.get("frames").asValueMap()) {
        names.push_back(kv.first);
    }
    return true;
}

// The texture must not be null, as its size bounds the frames. Names are not entered in m_sheets
// here; loadSheet does that.
bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                                     const std::string& nameForLog)
{
    const Value& framesValue = sheet.get("frames");
    if (framesValue.getType() != Value::Type::Map) {
        logAt(LogLevel::Error, "%s: missing \"frames\" dictionary", nameForLog.c_str());
        return false;
    }
    // Validate everything first: a bad sheet adds nothing.
    struct Parsed {
        std::string name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    std::vector<Parsed> parsed;
    for (const auto& kv : framesValue.asValueMap()) {
        const char* name = kv.first.c_str();
        if (kv.second.getType() != Value::Type::Map) {
            logAt(LogLevel::Error, "%s: frame %s is not a dictionary", nameForLog.c_str(), name);
            return false;
        }
        const ValueMap& f = kv.second.asValueMap();
        Parsed p{kv.first, {}, false, {}, {}};
        if (!parseRectString(f.get("rect").asString(), p.rect) || p.rect.size.width <= 0.f ||
            p.rect.size.height <= 0.f) {
            logAt(LogLevel::Error, "%s: frame %s: bad or missing \"rect\"", nameForLog.c_str(), name);
            return false;
        }
        p.rotated = f.contains("rotated") && f.get("rotated").asBool();
        if (f.contains("offset") && !parsePointString(f.get("offset").asString().c_str(), p.offset)) {
            logAt(LogLevel::Error, "%s: frame %s: bad \"offset\"", nameForLog.c_str(), name);
            return false;
        }
        p.original = p.rect.size;
        if (f.contains("originalSize") && !parseSizeString(f.get("originalSize").asString(), p.original)) {
            logAt(LogLevel::Error, "%s: frame %s: bad \"originalSize\"", nameForLog.c_str(), name);
            return false;
        }
        // rect holds the unrotated size, so a rotated frame swaps its sides in the texture:
        // {{10,20},{30,50}} covers 50x30 pixels when rotated and needs a texture of at least
        // 60x50.
        const float usedW = p.rotated ? p.rect.size.height : p.rect.size.width;
        const float usedH = p.rotated ? p.rect.size.width : p.rect.size.height;
        if (p.rect.origin.x < 0.f || p.rect.origin.y < 0.f ||
            p.rect.origin.x + usedW > static_cast<float>(texture->getPixelsWide()) ||
            p.rect.origin.y + usedH > static_cast<float>(texture->getPixelsHigh())) {
            logAt(LogLevel::Error, "%s: frame %s lies outside its %dx%d texture", nameForLog.c_str(), name,
                  texture->getPixelsWide(), texture->getPixelsHigh());
            return false;
        }
        parsed.push_back(p);
    }
    for (const Parsed& p : parsed) {
        // A frame already there from this same picture keeps its identity (sprites
        // may show it); a frame of that name from another sheet is replaced.
        const SpriteFrame* old = m_frames.at(p.name);
        if (old != nullptr && old->getTexture() == texture && old->getRect() == p.rect) continue;
        auto* frame = new SpriteFrame();
        // The map holds its own reference, so the release below gives up just the one from new; if
        // init failed, that release frees the frame.
        if (frame->init(texture, p.rect, p.rotated, p.offset, p.original)) {
            m_frames.insert(p.name, frame);
        }
        frame->release();
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) { m_frames.insert(name, frame); }

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const { return m_frames.at(name); }

// The name stays in its sheet's list, which is how a later load notices the gap and reads the
// sheet again.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { m_frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetFile)
{
    auto it = m_sheets.find(sheetFile);
    if (it == m_sheets.end()) return;
    // The frames go before the sheet entry, since the list being walked lives inside that entry.
    for (const std::string& name : it->second) m_frames.erase(name);
    m_sheets.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    std::vector<std::string> unused;
    for (const auto& kv : m_frames) {
        // A count of one is the cache's own reference. Names are collected first because erasing
        // an entry during the walk would invalidate the iterator.
        if (kv.second->getReferenceCount() == 1) unused.push_back(kv.first);
    }
    for (const std::string& name : unused) m_frames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    m_frames.clear();
    m_sheets.clear();
}

} // namespace engine
