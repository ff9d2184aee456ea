/*
 * Draws a tile map as a scene node. init() loads the map, fetches the textures of its tilesets and
 * measures how far tiles can stick out of their cells. draw() uses that overhang to pick the cells
 * near the view, asks tileSource() for each tile's texture and pixel area, and sends quads in runs
 * that share a texture. The texture vectors run parallel to m_map->tilesets, so the tilesets must
 * keep their order and number after init(). The getters and draw() dereference m_map and need a
 * successful init().
 */
#include "engine/formats/TmxMapNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

TmxMapNode* TmxMapNode::create(const std::string& file)
{
    return createAutoreleased<TmxMapNode>(file);
}

bool TmxMapNode::init(const std::string& file)
{
    if (!Node::init()) {
        return false;
    }
    // The cause of a failure is already logged by load(), so init() only passes the failure on.
    m_map = TmxMap::load(file);
    if (!m_map) {
        return false;
    }
    TextureCache& cache = TextureCache::getInstance();
    for (const TmxTileset& tileset : m_map->tilesets) {
        // A tileset without a picture still gets a null entry, or the indexes of later tilesets
        // would shift.
        m_tilesetTextures.emplace_back(tileset.image.empty() ? nullptr : cache.addImage(tileset.image));
        std::map<std::uint32_t, RefPtr<Texture2D>> pictures;
        for (const auto& tile : tileset.tileImages) {
            pictures[tile.first] = cache.addImage(tile.second);
        }
        // Pushed even when empty, to keep the same index as the tileset.
        m_tileTextures.push_back(std::move(pictures));
    }
    // How far any tile can reach past its cell (bigger tiles, tile offsets).
    for (const TmxTileset& tileset : m_map->tilesets) {
        // Tiles sit on the bottom-left of their cell and grow right and up. 32 x 64 tiles on a 32
        // x 32 grid reach 32 points up; an offsetY of 10, which points down, makes that 22 up and
        // 10 down.
        m_overhang.left = std::max(m_overhang.left, float(-tileset.offsetX));
        m_overhang.right = std::max(m_overhang.right, float(tileset.offsetX + tileset.tileWidth - m_map->tileWidth));
        m_overhang.down = std::max(m_overhang.down, float(tileset.offsetY));
        m_overhang.up =
            std::max(m_overhang.up, float(tileset.tileHeight - tileset.offsetY - m_map->tileHeight));
    }
    setAnchorPoint(Vec2(0.f, 0.f));
    setContentSize(Size(float(m_map->widthInPoints()), float(m_map->heightInPoints())));
    return true;
}

// Counted in tiles; the size in points is the node's content size.
Size TmxMapNode::getMapSize() const
{
    return Size(float(m_map->width), float(m_map->height));
}

Size TmxMapNode::getTileSize() const
{
    return Size(float(m_map->tileWidth), float(m_map->tileHeight));
}

const TmxObjectGroup* TmxMapNode::getObjectGroup(const std::string& name) const
{
    return m_map->getObjectGroup(name);
}

// Finds the texture of a tile and its area there in pixels, measured from the picture's top-left.
// Expects an id without flip bits, since the local id is found by plain subtraction. False means
// there is nothing to draw, and the caller skips the cell.
bool TmxMapNode::tileSource(std::uint32_t id, const Texture2D*& texture, Rect& pixels) const
{
    const TmxTileset* tileset = m_map->tilesetForGid(id);
    if (tileset == nullptr) {
        return false;
    }
    // tilesetForGid() returns an address inside the tilesets vector, so the difference is its
    // index, valid for both texture vectors.
    const std::size_t index = std::size_t(tileset - m_map->tilesets.data());
    const std::uint32_t local = id - tileset->firstGid;
    if (!tileset->tileImages.empty()) {
        const auto it = m_tileTextures[index].find(local);
        texture = it != m_tileTextures[index].end() ? it->second.get() : nullptr;
        if (texture == nullptr) {
            return false;
        }
        // A single picture is drawn whole at its own size, whatever tile size the tileset states.
        pixels = Rect(0.f, 0.f, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
        return true;
    }
    texture = m_tilesetTextures[index].get();
    if (texture == nullptr) {
        return false;
    }
    // The picture's real width decides the columns when the file gives none.
    int columns = tileset->columns;
    if (columns <= 0) {
        const int usable = texture->getPixelsWide() - 2 * tileset->margin + tileset->spacing;
        // At least one column, even for a picture narrower than a tile, because the count is a
        // divisor below.
        columns = std::max(1, usable / (tileset->tileWidth + tileset->spacing));
    }
    // With 8 columns, local id 10 is column 2, row 1. For 32-pixel tiles with margin 1 and spacing
    // 2 its area starts at x = 1 + 2 * 34 = 69, y = 1 + 34 = 35.
    const int column = int(local % std::uint32_t(columns));
    const int row = int(local / std::uint32_t(columns));
    pixels = Rect(float(tileset->margin + column * (tileset->tileWidth + tileset->spacing)),
                  float(tileset->margin + row * (tileset->tileHeight + tileset->spacing)),
                  float(tileset->tileWidth), float(tileset->tileHeight));
    return true;
}

namespace {

// Texture coordinate of a tile corner. (s, t) is the corner in the drawn
// tile, s to the right and t downward, each 0 or 1; the flips map it back
// onto the picture in the reverse of the order the editor applies them.
Vec2 cornerUv(float s, float t, std::uint32_t gid, const Rect& pixels, const Texture2D& texture)
{
    if (gid & kTmxFlippedVertically) t = 1.f - t;
    if (gid & kTmxFlippedHorizontally) s = 1.f - s;
    // The swap must come last. With the horizontal and diagonal bits set, the drawn top-left (0,
    // 0) becomes (1, 0), then (0, 1), the picture's bottom-left: a quarter turn clockwise.
    if (gid & kTmxFlippedDiagonally) std::swap(s, t);
    const float w = float(texture.getPixelsWide());
    const float h = float(texture.getPixelsHigh());
    return Vec2((pixels.origin.x + s * pixels.size.width) / w, (pixels.origin.y + t * pixels.size.height) / h);
}

} // namespace

void TmxMapNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const uint8_t nodeOpacity = getDisplayedOpacity();
    if (nodeOpacity == 0) {
        return;
    }
    // The design area seen from the node: only cells near it are drawn.
    const Size win = Director::getInstance()->getWinSize();
    const Rect visible = nodeToWorld.inverse().applyToRect(Rect(0.f, 0.f, win.width, win.height));
    const float tileW = float(m_map->tileWidth);
    const float tileH = float(m_map->tileHeight);
    const Color3B color = getDisplayedColor();

    for (const TmxLayer& layer : m_map->layers) {
        if (!layer.visible || layer.opacity <= 0.f) {
            continue;
        }
        // Capping the layer's opacity at 1 keeps the product within 255, so the cast cannot wrap.
        // Node opacity 128 with layer opacity 0.5 gives 64.
        const uint8_t alpha = uint8_t(std::lround(nodeOpacity * std::min(layer.opacity, 1.f)));
        const Color4B tint(color, alpha);
        // Cell (column, fromBottom) has its bottom-left at origin + (column,
        // fromBottom) x tile size; its tile may reach past the cell by the
        // overhang, so a cell is kept when that wider box meets the view.
        const float originX = layer.offsetX;
        // Layer offsets point down as in the editor, while the node's y points up.
        const float originY = -layer.offsetY;
        // The right overhang widens the range to the left, because a wide tile left of the view
        // can reach into it. With 32-point cells and a view starting at 100, the first column is
        // 3, or 2 with an overhang of 32.
        const int firstColumn =
            std::max(0, int(std::floor((visible.getMinX() - originX - m_overhang.right) / tileW)));
        // The last column is inclusive. A view ending exactly at 128 gives 4 - 1 = 3, leaving out
        // the cell that only touches the edge. For a layer wholly out of view the last index falls
        // below the first and the loops do nothing.
        const int lastColumn = std::min(
            layer.width - 1, int(std::ceil((visible.getMaxX() - originX + m_overhang.left) / tileW)) - 1);
        const int lowRowFromBottom =
            std::max(0, int(std::floor((visible.getMinY() - originY - m_overhang.up) / tileH)));
        const int highRowFromBottom = std::min(
            layer.height - 1, int(std::ceil((visible.getMaxY() - originY + m_overhang.down) / tileH)) - 1);
        const Texture2D* batchTexture = nullptr;
        m_quads.clear();
        // Goes from the top row down, so a tall tile is drawn over the rows behind it.
        for (int fromBottom = highRowFromBottom; fromBottom >= lowRowFromBottom; --fromBottom) {
            // Stored rows count from the top: in a layer 10 rows high, fromBottom 9 is row 0.
            const int row = layer.height - 1 - fromBottom;
            for (int column = firstColumn; column <= lastColumn; ++column) {
                // Needs no bounds check, as both ranges are clamped to the layer; gids must hold
                // width * height entries.
                const std::uint32_t gid = layer.gids[std::size_t(row) * std::size_t(layer.width) + std::size_t(column)];
                const Texture2D* texture = nullptr;
                Rect pixels;
                if (tmxTileId(gid) == 0 || !tileSource(tmxTileId(gid), texture, pixels)) {
                    continue;
                }
                // A change of texture sends the run collected so far. Quads are not sorted by
                // texture, since that would change which tile covers which.
                if (texture != batchTexture && !m_quads.empty()) {
                    renderer.drawQuads(batchTexture, BlendFunc::alphaNormal(), m_quads.data(), m_quads.size());
                    m_quads.clear();
                }
                batchTexture = texture;
                // Not null here: tileSource() has just found a tileset for the same id.
                const TmxTileset* tileset = m_map->tilesetForGid(gid);
                const float x0 = originX + column * tileW + float(tileset->offsetX);
                const float y0 = originY + fromBottom * tileH - float(tileset->offsetY);
                const float x1 = x0 + pixels.size.width;
                const float y1 = y0 + pixels.size.height;
                Quad q;
                // Pairs each corner's position with its place in the drawn tile. t points down, so
                // the bottom corners have t = 1.
                const struct {
                    Vertex* v;
                    float x, y, s, t;
                } corners[] = {{&q.bl, x0, y0, 0.f, 1.f},
                               {&q.br, x1, y0, 1.f, 1.f},
                               {&q.tl, x0, y1, 0.f, 0.f},
                               {&q.tr, x1, y1, 1.f, 0.f}};
                for (const auto& c : corners) {
                    // Each corner is transformed on its own, so rotation, scale and skew of the
                    // node carry over to the tile.
                    const Vec2 p = nodeToWorld.apply(Vec2(c.x, c.y));
                    const Vec2 uv = cornerUv(c.s, c.t, gid, pixels, *texture);
                    c.v->x = p.x;
                    c.v->y = p.y;
                    c.v->u = uv.x;
                    c.v->v = uv.y;
                    c.v->color = tint;
                }
                m_quads.push_back(q);
            }
        }
        // Sends the layer's last run, which no texture change has flushed. Without it the run
        // would be lost when the next layer clears m_quads.
        if (!m_quads.empty()) {
            renderer.drawQuads(batchTexture, BlendFunc::alphaNormal(), m_quads.data(), m_quads.size());
        }
    }
}

} // namespace engine
