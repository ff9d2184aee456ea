// zephra-data tmx FILE: a tile map as the engine reads it, as one JSON object:
//   {"width", "height", "tilewidth", "tileheight",
//    "layers": [{"name", "width", "height", "gids": [...]}],
//    "objectgroups": [{"name", "objects": [{"name", "type", "x", "y", "width",
//                      "height", "properties": {name: text}}]}]}
// gids list every cell row by row from the file's first row, flip bits kept.
// Object positions are in the engine's convention (bottom-left origin, y up);
// numbers are exact, whole ones without a fraction.
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/formats/TmxMap.h"
#include "engine/formats/Value.h"
#include "tools/zephra-data/Command.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

Value number(double v)
{
    if (std::floor(v) == v && std::fabs(v) < 9.0e15) {
        return Value(static_cast<std::int64_t>(v));
    }
    return Value(v);
}

Value layerJson(const engine::TmxLayer& layer)
{
    ValueMap out;
    out.set("name", Value(layer.name));
    out.set("width", Value(layer.width));
    out.set("height", Value(layer.height));
    ValueVector gids;
    gids.reserve(layer.gids.size());
    for (std::uint32_t gid : layer.gids) {
        gids.emplace_back(static_cast<std::int64_t>(gid));
    }
    out.set("gids", Value(std::move(gids)));
    return Value(std::move(out));
}

Value objectJson(const engine::TmxObject& object)
{
    ValueMap out;
    out.set("name", Value(object.name));
    out.set("type", Value(object.type));
    out.set("x", number(object.x));
    out.set("y", number(object.y));
    out.set("width", number(object.width));
    out.set("height", number(object.height));
    ValueMap properties;
    for (const auto& property : object.properties) {
        if (!properties.contains(property.first)) {
            properties.set(property.first, Value(property.second));
        }
    }
    out.set("properties", Value(std::move(properties)));
    return Value(std::move(out));
}

int runTmx(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fputs("usage: zephra-data tmx FILE\n", stderr);
        return 2;
    }
    engine::setConsoleLogEnabled(false);
    std::string error;
    const auto map = engine::TmxMap::load(args[0], &error);
    if (!map) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    ValueMap root;
    root.set("width", Value(map->width));
    root.set("height", Value(map->height));
    root.set("tilewidth", Value(map->tileWidth));
    root.set("tileheight", Value(map->tileHeight));
    ValueVector layers;
    for (const engine::TmxLayer& layer : map->layers) {
        layers.push_back(layerJson(layer));
    }
    root.set("layers", Value(std::move(layers)));
    ValueVector groups;
    for (const engine::TmxObjectGroup& group : map->objectGroups) {
        ValueMap g;
        g.set("name", Value(group.name));
        ValueVector objects;
        for (const engine::TmxObject& object : group.objects) {
            objects.push_back(objectJson(object));
        }
        g.set("objects", Value(std::move(objects)));
        groups.emplace_back(std::move(g));
    }
    root.set("objectgroups", Value(std::move(groups)));
    const std::string json = Value(std::move(root)).toJson(2);
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

} // namespace

ZDATA_COMMAND(tmx, "tmx FILE", "print a tile map's layers and objects as JSON", runTmx);
