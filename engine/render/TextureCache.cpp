/*
 * Loads textures once per name and shares them afterwards. The map's reference keeps each entry
 * alive, so callers get borrowed pointers and must retain a texture that has to outlive its
 * removal.
 */
#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

TextureCache& TextureCache::getInstance()
{
    static TextureCache instance;
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& fileName)
{
    // Checked before the file system, so a key filled by addTexture needs no file behind it.
    if (Texture2D* cached = m_textures.at(fileName)) {
        return cached;
    }
    FileUtils* fu = FileUtils::getInstance();
    if (fileName.empty() || fu->fullPathForFilename(fileName).empty()) {
        logAt(LogLevel::Error, "texture %s: file not found", fileName.c_str());
        return nullptr;
    }
    const std::vector<unsigned char> bytes = fu->getDataFromFile(fileName);
    auto* texture = new Texture2D();
    if (!texture->initWithImageData(bytes, fileName)) {
        // Failures are not remembered; the next call for this name tries the file again.
        texture->release();
        return nullptr;
    }
    m_textures.insert(fileName, texture);
    // Drops the creation reference; the map's own keeps the returned pointer valid.
    texture->release();
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileName) const { return m_textures.at(fileName); }

void TextureCache::addTexture(const std::string& key, Texture2D* texture) { m_textures.insert(key, texture); }

void TextureCache::removeTextureForKey(const std::string& fileName) { m_textures.erase(fileName); }

void TextureCache::removeUnusedTextures()
{
    // Keys are gathered first because erasing inside the loop would disturb the iteration.
    std::vector<std::string> unused;
    for (const auto& kv : m_textures) {
        if (kv.second->getReferenceCount() == 1) {
            unused.push_back(kv.first);
        }
    }
    for (const std::string& key : unused) {
        m_textures.erase(key);
    }
}

void TextureCache::removeAllTextures() { m_textures.clear(); }

} // namespace engine
