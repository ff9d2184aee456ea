#pragma once
// Sprite frames by name, read from sprite sheets (property lists, format in
// docs/sprite-sheets.md).
//
// - addSpriteFramesWithFile reads a sheet and its texture; a sheet already read is
//   not read again unless some of its frames were removed since, in which case the
//   missing frames are read back (frames still in use keep their identity).
//   A frame name that another sheet already added is taken over by the newer
//   sheet.
// - A bad sheet (unreadable, missing keys, malformed rectangles, missing texture)
//   adds nothing and logs "<file>: <cause>"; the call returns false.
// - removeUnusedSpriteFrames drops every frame held by nothing but the cache.
//   Textures are left to TextureCache::removeUnusedTextures (call it after).
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefMap.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class ValueMap;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    bool addSpriteFramesWithFile(const std::string& sheetFile);
    // With a texture file that replaces the sheet's own "texture" entry.
    bool addSpriteFramesWithFile(const std::string& sheetFile, const std::string& textureFile);
    // From an already parsed sheet (tools and tests).
    bool addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture, const std::string& nameForLog);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& sheetFile);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t getFrameCount() const { return m_frames.size(); }

private:
    bool loadSheet(const std::string& sheetFile, const std::string& textureOverride);
    RefMap<SpriteFrame> m_frames;
    std::map<std::string, std::vector<std::string>> m_sheets; // sheet file -> its frame names
};

// "{{x,y},{w,h}}" and "{w,h}" as written in sheets (spaces allowed).
bool parseRectString(const std::string& text, Rect& out);
bool parseSizeString(const std::string& text, Size& out);
// The numbers of a braced list such as "{1, 0.5, 0, 1}" (nesting allowed); false
// unless there are exactly `count` of them.
bool parseNumberList(const std::string& text, float* out, int count);

} // namespace engine
