#pragma once
// Textures by file name. addImage resolves the name through FileUtils (so the
// file listener sees the bytes) and keeps the texture until it is removed;
// removeUnusedTextures drops every texture held by nothing but the cache.
#include <string>

#include "engine/base/RefMap.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();

    // The cached texture for the file, loading it on first use; nullptr (logged)
    // when the file is missing or not a picture. Keys are the names as given.
    Texture2D* addImage(const std::string& fileName);
    Texture2D* getTextureForKey(const std::string& fileName) const;
    // Adds a texture made elsewhere under a key (replaces an older one).
    void addTexture(const std::string& key, Texture2D* texture);
    void removeTextureForKey(const std::string& fileName);
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return m_textures.size(); }

private:
    RefMap<Texture2D> m_textures;
};

} // namespace engine
