// zephra-data ui FILE: the node tree of a UI file as one JSON object,
//   {"file", "sheets": [...], "root": NODE}
//   NODE = {"kind", "class"?, "member"?, "selector"?, "tag"?, "keyInput"?,
//           "file"? and "document": NODE (a sub-file's own root),
//           "children"?: [NODE...]}
// Keys in that order, optional ones only when the file sets them. The file is
// also built the way the game builds it (pictures, sheets, sub-files), with
// classes the tool does not know built as their plain kind, so a file this
// accepts differs from what the game accepts only in its class names.
// Sub-files and pictures are found beside the file, then on the folders the
// game searches: those of "res/Resource.cfg" in the nearest folder above the
// file that has one (the resource root), so a shipped screen checks as it runs.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Classes/Config/ResourceCfg.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/formats/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/UiDocument.h"
#include "engine/ui/UiReader.h"
#include "tools/zephra-data/Command.h"

namespace {

using engine::UiElement;
using engine::UiKind;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

bool nodeJson(const UiElement& e, int depth, Value& out, std::string& error);

// Adds the game's search folders of the resource root holding `file`, if any.
void addGameSearchPaths(const std::string& file)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::absolute(fs::path(file), ec).parent_path();
    if (ec) return;
    for (; !dir.empty(); dir = dir.parent_path()) {
        const fs::path cfg = dir / "res" / "Resource.cfg";
        if (fs::is_regular_file(cfg, ec)) {
            engine::FileUtils* files = engine::FileUtils::getInstance();
            for (const std::string& path : Zephra::readResourceSearchPaths(cfg.string())) {
                files->addSearchPath((dir / path).string());
            }
            files->addSearchPath(dir.string());
            return;
        }
        if (dir == dir.root_path()) return;
    }
}

// A sub-file's root, read for the listing (the build already checked it).
bool subDocumentJson(const std::string& file, int depth, Value& out, std::string& error)
{
    if (depth > engine::UiReader::kMaxSubFileDepth) {
        error = file + ":0: sub-files nested deeper than the limit";
        return false;
    }
    auto doc = engine::parseUiDocument(file, &error);
    return doc && nodeJson(*doc->root, depth + 1, out, error);
}

bool nodeJson(const UiElement& e, int depth, Value& out, std::string& error)
{
    ValueMap node;
    node.set("kind", Value(engine::uiKindName(e.kind)));
    for (const char* key : {"class", "member", "selector"}) {
        if (e.has(key)) node.set(key, Value(e.text(key)));
    }
    if (const engine::UiValue* tag = e.find("tag")) node.set("tag", Value(tag->i));
    if (const engine::UiValue* key = e.find("keyInput")) node.set("keyInput", Value(key->b));
    if (e.kind == UiKind::SubFile) {
        const std::string file = e.text("file");
        node.set("file", Value(file));
        Value document;
        if (!subDocumentJson(file, depth, document, error)) return false;
        node.set("document", std::move(document));
    }
    if (!e.children.empty()) {
        ValueVector children;
        for (const auto& child : e.children) {
            Value c;
            if (!nodeJson(*child, depth, c, error)) return false;
            children.push_back(std::move(c));
        }
        node.set("children", Value(std::move(children)));
    }
    out = Value(std::move(node));
    return true;
}

int runUi(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fputs("usage: zephra-data ui FILE\n", stderr);
        return 2;
    }
    engine::setConsoleLogEnabled(false);
    const std::string& file = args[0];
    const auto slash = file.rfind('/');
    if (slash != std::string::npos) engine::FileUtils::getInstance()->addSearchPath(file.substr(0, slash));
    addGameSearchPaths(file);

    std::string error;
    auto doc = engine::parseUiDocument(file, &error);
    if (doc) {
        engine::UiReader* reader = engine::UiReader::create();
        reader->setAllowUnknownClasses(true);
        if (reader->readNodeGraphFromFile(file) == nullptr) error = reader->getError();
    }
    Value root;
    if (error.empty()) nodeJson(*doc->root, 0, root, error);
    engine::AutoreleasePool::current().drain();
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    ValueMap out;
    out.set("file", Value(file));
    ValueVector sheets;
    for (const std::string& sheet : doc->sheets) sheets.emplace_back(sheet);
    out.set("sheets", Value(std::move(sheets)));
    out.set("root", std::move(root));
    const std::string json = Value(std::move(out)).toJson(2);
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

} // namespace

ZDATA_COMMAND(ui, "ui FILE", "print a UI file's node tree (kinds, members, selectors) as JSON", runUi);
