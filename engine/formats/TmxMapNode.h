#pragma once
// A node that shows a TMX map's tile layers and answers questions about it.
//
// Its content size is the map in points (width x tile width, height x tile
// height) with the anchor at (0, 0), so the map's bottom-left corner sits at
// the node's position; scrolling a map is moving the node. Layers draw in
// file order, each tile anchored at the bottom-left of its cell (bigger tiles
// reach up and right, as in the editor), shifted by the layer's and the
// tileset's offsets, with the layer's opacity times the node's. Hidden layers
// are not drawn. Flip bits apply (diagonal first, then horizontal, then
// vertical). Only rows and columns that can reach the design area are
// submitted, so a long stage map costs what is on screen.
//
// Tileset pictures come from the texture cache when the node is created;
// a missing picture leaves its tiles undrawn (and is logged once by the
// cache), it does not fail the map.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/formats/TmxMap.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class TmxMapNode : public Node {
public:
    // nullptr (logged, naming the file and the cause) when the map cannot be read.
    static TmxMapNode* create(const std::string& file);
    using Node::init;
    bool init(const std::string& file);

    const TmxMap& getMap() const { return *m_map; }
    // In tiles, and in points.
    Size getMapSize() const;
    Size getTileSize() const;
    // nullptr when the map has no group of that name.
    const TmxObjectGroup* getObjectGroup(const std::string& name) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    // Picture and texture rectangle (pixels) of one tile, or false.
    bool tileSource(std::uint32_t id, const Texture2D*& texture, Rect& pixels) const;

    std::unique_ptr<TmxMap> m_map;
    std::vector<RefPtr<Texture2D>> m_tilesetTextures;          // per tileset; null when missing
    std::vector<std::map<std::uint32_t, RefPtr<Texture2D>>> m_tileTextures; // single-picture tiles
    struct {
        float left = 0.f, right = 0.f, down = 0.f, up = 0.f;
    } m_overhang;                                              // points past a cell a tile may reach
    std::vector<Quad> m_quads;                                 // reused each frame
};

} // namespace engine
