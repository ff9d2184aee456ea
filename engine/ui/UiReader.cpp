/*
 * Turns a parsed UI document into a live node tree and ties it to game code through class loaders
 * and hooks on the root. Both public reads end in read(), which turns a thrown UiBuildError into
 * m_error and a null result. Below it, buildDocument() handles one document and buildElement()
 * recurses over its elements, re-entering buildDocument() through readSubFile() for nested files.
 * Member and selector marks are only collected on the way down and are bound once the whole tree
 * stands. m_openFiles, m_error and m_warnings are shared by all nested documents of a read.
 */
#include "engine/ui/UiReader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBinding.h"

namespace engine {

namespace {

struct UiBuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Whether a node made by a class's loader is of the element's kind.
bool hasKind(Node* node, UiKind kind)
{
    // The casts accept derived classes, so a loader may return a subclass of the element's kind.
    // createForKind() relies on this check for its later static_casts, so a new kind needs its own
    // case here.
    switch (kind) {
    case UiKind::Node: return true;
    case UiKind::Layer: return dynamic_cast<Layer*>(node) != nullptr;
    case UiKind::LayerColor: return dynamic_cast<LayerColor*>(node) != nullptr;
    case UiKind::Sprite: return dynamic_cast<Sprite*>(node) != nullptr;
    case UiKind::Label: return dynamic_cast<Label*>(node) != nullptr;
    case UiKind::Menu: return dynamic_cast<Menu*>(node) != nullptr;
    case UiKind::MenuItem: return dynamic_cast<MenuItem*>(node) != nullptr;
    case UiKind::MenuItemImage: return dynamic_cast<MenuItemImage*>(node) != nullptr;
    case UiKind::ScrollView: return dynamic_cast<ScrollView*>(node) != nullptr;
    case UiKind::SubFile: return false;
    }
    return false;
}

Node* createPlain(UiKind kind)
{
    switch (kind) {
    case UiKind::Node: return Node::create();
    case UiKind::Layer: return Layer::create();
    case UiKind::LayerColor: return LayerColor::create();
    case UiKind::Sprite: return Sprite::create();
    // The font and size stay in force when the element has no "font" or "fontSize", since
    // applyLabel() sets only the attributes it finds.
    case UiKind::Label: return Label::create("", "Arial", 20.f);
    case UiKind::Menu: return Menu::create();
    case UiKind::MenuItem: return MenuItem::create();
    case UiKind::ScrollView: return ScrollView::create(Size{});
    // createForKind() builds this kind itself with createWithNodes(), so a null here is never
    // reached for it.
    case UiKind::MenuItemImage:   // made with its pictures
    case UiKind::SubFile: return nullptr;
    }
    return nullptr;
}

// Properties every node kind takes (also written on a <SubFile> for its root).
void applyCommon(const UiElement& e, Node* node)
{
    // Each setter runs only for an attribute that is present, so whatever a loader or sub-file
    // root set up earlier survives otherwise.
    if (const UiValue* v = e.find("contentSize")) node->setContentSize({v->pair.x, v->pair.y});
    if (const UiValue* v = e.find("anchor")) node->setAnchorPoint(v->pair);
    if (const UiValue* v = e.find("position")) node->setPosition(v->pair);
    // The uniform scale goes before the per-axis ones so that they can override it: scale 2 with
    // scaleX 3 ends with setScaleX(3) as the last word on x.
    if (const UiValue* v = e.find("scale")) node->setScale(v->f);
    if (const UiValue* v = e.find("scaleX")) node->setScaleX(v->f);
    if (const UiValue* v = e.find("scaleY")) node->setScaleY(v->f);
    if (const UiValue* v = e.find("rotation")) node->setRotation(v->f);
    if (const UiValue* v = e.find("visible")) node->setVisible(v->b);
    // The cast keeps only the low eight bits, so the value has to be within 0 to 255 by now; 256
    // would turn into 0.
    if (const UiValue* v = e.find("opacity")) node->setOpacity(static_cast<uint8_t>(v->i));
    if (const UiValue* v = e.find("color")) node->setColor(v->color);
    if (const UiValue* v = e.find("z")) node->setLocalZOrder(v->i);
    if (const UiValue* v = e.find("tag")) node->setTag(v->i);
}

void applyLabel(const UiElement& e, Label* label)
{
    if (const UiValue* v = e.find("font")) label->setFontName(v->text);
    if (const UiValue* v = e.find("fontSize")) label->setFontSize(v->f);
    if (const UiValue* v = e.find("dimensions")) label->setDimensions({v->pair.x, v->pair.y});
    if (const UiValue* v = e.find("hAlign")) label->setHorizontalAlignment(v->hAlign);
    if (const UiValue* v = e.find("vAlign")) label->setVerticalAlignment(v->vAlign);
    // Set even when the attribute is absent, unlike the ones above: a label from a class loader
    // then has its text replaced by an empty string.
    label->setString(e.text("text"));
}

void applyKindSpecific(const UiElement& e, Node* node)
{
    // Chosen by the node's real type and not by the element's kind, so the root of a sub-file,
    // whose element is only a <SubFile>, is handled too.
    if (auto* layer = dynamic_cast<Layer*>(node)) {
        if (const UiValue* v = e.find("keyInput")) layer->setKeypadEnabled(v->b);
        if (const UiValue* v = e.find("touch")) layer->setTouchEnabled(v->b);
    }
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (const UiValue* v = e.find("flipX")) sprite->setFlippedX(v->b);
        if (const UiValue* v = e.find("flipY")) sprite->setFlippedY(v->b);
    }
    if (auto* item = dynamic_cast<MenuItem*>(node)) {
        if (const UiValue* v = e.find("enabled")) item->setEnabled(v->b);
    }
    if (auto* view = dynamic_cast<ScrollView*>(node)) {
        if (const UiValue* v = e.find("viewSize")) view->setViewSize({v->pair.x, v->pair.y});
        if (const UiValue* v = e.find("bounce")) view->setBounceable(v->b);
    }
}

} // namespace

// Working state of one document. Each nested document gets its own, which keeps its members and
// selectors bound to its own root and its messages under its own file name.
struct UiReader::Build {
    const UiDocument& doc;
    NodeLoader* rootLoader = nullptr;
    // The element pointers point into the UiDocument, which must outlive this struct; the RefPtrs
    // keep the nodes alive until they are bound.
    std::vector<std::pair<const UiElement*, RefPtr<Node>>> members;
    std::vector<std::pair<const UiElement*, RefPtr<MenuItem>>> selectors;

    [[noreturn]] void fail(int line, const std::string& cause) const
    {
        throw UiBuildError(doc.fileName + ":" + std::to_string(line) + ": " + cause);
    }
    std::string at(int line) const { return doc.fileName + ":" + std::to_string(line) + ": "; }
};

UiReader* UiReader::create(NodeLoaderLibrary* library)
{
    return createAutoreleased<UiReader>(library);
}

bool UiReader::init(NodeLoaderLibrary* library)
{
    // m_library is therefore never left null by a null argument.
    m_library = library != nullptr ? library : NodeLoaderLibrary::getShared();
    return true;
}

void UiReader::warn(const std::string& message)
{
    m_warnings.push_back(message);
    logAt(LogLevel::Warning, "%s", message.c_str());
}

Node* UiReader::readNodeGraphFromFile(const std::string& fileName)
{
    // The outermost file opens the chain, so a sub-file that names it again is caught as a cycle.
    m_openFiles = {fileName};
    std::string error;
    auto doc = parseUiDocument(fileName, &error);
    return read(std::move(doc), error);
}

Node* UiReader::readNodeGraphFromData(const char* data, std::size_t size, const std::string& sourceName)
{
    m_openFiles = {sourceName};
    std::string error;
    auto doc = parseUiDocumentData(data, size, sourceName, &error);
    return read(std::move(doc), error);
}

// One read at a time per reader: loaders are handed this reader in createNode(), and starting
// another read on it there would replace the chain, error and warnings of the read in progress.
Node* UiReader::read(std::unique_ptr<UiDocument> doc, const std::string& parseError)
{
    m_error.clear();
    m_warnings.clear();
    Node* root = nullptr;
    if (!doc) {
        m_error = parseError;
    } else {
        try {
            NodeLoader* loader = nullptr;
            root = buildDocument(*doc, &loader);
        } catch (const UiBuildError& e) {
            m_error = e.what();
            root = nullptr;
        }
    }
    m_openFiles.clear();
    if (!m_error.empty()) logAt(LogLevel::Error, "UI file: %s", m_error.c_str());
    return root;
}

Node* UiReader::buildDocument(const UiDocument& doc, NodeLoader** rootLoader)
{
    Build build{doc, nullptr, {}, {}};
    // Sheets come first because sprites and menu pictures look up their frames by name while the
    // elements are built.
    for (const std::string& sheet : doc.sheets) {
        if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) {
            build.fail(doc.uiLine, "sprite sheet \"" + sheet + "\" cannot be read");
        }
    }
    Node* root = buildElement(build, *doc.root, nullptr);
    *rootLoader = build.rootLoader;
    if (root == nullptr) {
        // A chain of one means this is the outermost document, where a missing root ends the read.
        // In a sub-file the null goes back to buildElement() of the outer file, which warns and
        // leaves the element out.
        if (m_openFiles.size() == 1) {
            m_error = build.at(doc.root->line) + "the root's loader made no node";
        }
        return nullptr;
    }
    // Holds the root while the hooks below run game code that could release it.
    RefPtr<Node> keep(root);

    // The reader has no owner: every member and selector targets the document root.
    auto* assigner = dynamic_cast<UiMemberAssigner*>(root);
    for (auto& marked : build.members) {
        const std::string name = marked.first->text("member");
        // A root without the interface takes this same path, giving one warning for each marked
        // element.
        if (assigner == nullptr || !assigner->onAssignMember(root, name, marked.second.get())) {
            warn(build.at(marked.first->line) + "member \"" + name + "\" was not taken by the document root");
        }
    }
    auto* resolver = dynamic_cast<UiSelectorResolver*>(root);
    for (auto& marked : build.selectors) {
        const std::string name = marked.first->text("selector");
        MenuCallback handler = resolver != nullptr ? resolver->onResolveMenuItemSelector(root, name) : MenuCallback{};
        if (handler) {
            marked.second->setCallback(std::move(handler));
        } else {
            warn(build.at(marked.first->line) + "selector \"" + name +
                 "\" is unknown to the document root; the item has no handler");
        }
    }
    // Runs last, so the root can count on its children, members and menu handlers. The loader is
    // null when the root was built as a plain node.
    if (auto* listener = dynamic_cast<UiNodeLoadedListener*>(root)) listener->onNodeLoaded(root, build.rootLoader);
    return root;
}

Node* UiReader::createForKind(Build& build, const UiElement& e, Node* parent, NodeLoader** usedLoader)
{
    *usedLoader = nullptr;
    Node* node = nullptr;
    bool fromLoader = false;
    if (const UiValue* cls = e.find("class")) {
        NodeLoader* loader = m_library->getNodeLoader(cls->text);
        if (loader != nullptr) {
            *usedLoader = loader;
            // Stays false when an unknown class is tolerated, which sends the element on to the
            // plain construction below.
            fromLoader = true;
            node = loader->createNode(parent, this);
            // Not a failure: buildElement() warns and skips the element with its children.
            if (node == nullptr) return nullptr;
            if (!hasKind(node, e.kind)) {
                build.fail(e.line, "class \"" + cls->text + "\" does not make a <" + uiKindName(e.kind) + ">");
            }
        } else if (m_allowUnknownClasses) {
            warn(build.at(e.line) + "no loader for class \"" + cls->text + "\"; built as a plain <" +
                 uiKindName(e.kind) + ">");
        } else {
            build.fail(e.line, "unknown class \"" + cls->text + "\" (no loader is registered under that name)");
        }
    }

    // Pictures: a missing one is a bad file.
    auto picture = [&](const std::string& attribute) -> Node* {
        // An absent or empty attribute gives no picture and no error; only a name that cannot be
        // resolved fails the read.
        const std::string name = e.text(attribute);
        if (name.empty()) return nullptr;
        Sprite* sprite = Sprite::createWithFileOrFrame(name);
        if (sprite == nullptr) build.fail(e.line, "picture \"" + name + "\" cannot be found");
        return sprite;
    };

    if (e.kind == UiKind::MenuItemImage) {
        Node* normal = picture("normal");
        Node* selected = picture("selected");
        Node* disabled = picture("disabled");
        if (fromLoader) {
            auto* item = static_cast<MenuItemImage*>(node);
            item->setNormalImage(normal);
            item->setSelectedImage(selected);
            item->setDisabledImage(disabled);
        } else {
            node = MenuItemImage::createWithNodes(normal, selected, disabled);
        }
    } else if (!fromLoader) {
        node = createPlain(e.kind);
        if (node == nullptr) build.fail(e.line, std::string("cannot make a <") + uiKindName(e.kind) + ">");
    }

    if (e.kind == UiKind::Sprite) {
        auto* sprite = static_cast<Sprite*>(node);
        // "file" wins when both attributes are present; "frame" is then not looked at.
        if (const UiValue* file = e.find("file")) {
            if (!sprite->setTexture(file->text)) build.fail(e.line, "picture \"" + file->text + "\" cannot be found");
        } else if (const UiValue* frame = e.find("frame")) {
            if (!sprite->setSpriteFrame(frame->text)) {
                build.fail(e.line, "sprite frame \"" + frame->text + "\" cannot be found");
            }
        }
    } else if (e.kind == UiKind::Label) {
        applyLabel(e, static_cast<Label*>(node));
    }
    return node;
}

Node* UiReader::readSubFile(Build& build, const UiElement& e)
{
    const std::string file = e.text("file");
    // Names are compared as written, and only against files still open. A file used twice side by
    // side is fine, as it is popped after each use; main, a, main is refused.
    if (std::find(m_openFiles.begin(), m_openFiles.end(), file) != m_openFiles.end()) {
        build.fail(e.line, "sub-file \"" + file + "\" includes itself");
    }
    // The chain includes the outermost file, so with a limit of 16 the sixteenth nested file is
    // opened at size 16 and a seventeenth is refused at size 17.
    if (static_cast<int>(m_openFiles.size()) > kMaxSubFileDepth) {
        build.fail(e.line, "sub-files nested deeper than the limit");
    }
    std::string error;
    auto doc = parseUiDocument(file, &error);
    // The parser's message already names the sub-file and its line; fail() would put the outer
    // file's position in front.
    if (!doc) throw UiBuildError(error);
    m_openFiles.push_back(file);
    Node* root = nullptr;
    try {
        NodeLoader* loader = nullptr;
        root = buildDocument(*doc, &loader);
    } catch (...) {
        // Every exit pops the entry pushed above, so the chain matches the files really open while
        // the exception travels outward.
        m_openFiles.pop_back();
        throw;
    }
    m_openFiles.pop_back();
    return root;
}

Node* UiReader::buildElement(Build& build, const UiElement& e, Node* parent)
{
    NodeLoader* loader = nullptr;
    Node* node = nullptr;
    if (e.kind == UiKind::SubFile) {
        node = readSubFile(build, e);
    } else {
        node = createForKind(build, e, parent, &loader);
    }
    // Only a document's root element has no parent, so this records the loader later handed to the
    // node-loaded callback.
    if (parent == nullptr) build.rootLoader = loader;
    if (node == nullptr) {
        warn(build.at(e.line) + "no node was made for this <" + uiKindName(e.kind) + ">; it is left out");
        return nullptr;
    }
    RefPtr<Node> keep(node);
    applyKindSpecific(e, node);   // viewSize before contentSize
    applyCommon(e, node);
    // The offset waits until both the view size and the content size are set, as it positions the
    // content relative to them.
    if (auto* view = dynamic_cast<ScrollView*>(node)) {
        if (const UiValue* v = e.find("offset")) view->setContentOffset(v->pair);
    }
    // Recorded before the children are visited, which gives the binding its file order, parents
    // ahead of their descendants.
    if (e.has("member")) build.members.emplace_back(&e, node);
    // The cast is unchecked, so "selector" may only appear on elements whose node is a MenuItem.
    if (e.has("selector")) build.selectors.emplace_back(&e, static_cast<MenuItem*>(node));

    auto* view = dynamic_cast<ScrollView*>(node);
    // A scroll view's children go into its container, yet their loaders are still given the scroll
    // view itself as parent.
    Node* childParent = view != nullptr ? view->getContainer() : node;
    for (const auto& child : e.children) {
        Node* made = buildElement(build, *child, node);
        // A child is attached only after its own properties and subtree are complete, so its
        // loader and a sub-file's hooks run while it is still detached.
        if (made != nullptr) childParent->addChild(made);
    }
    return node;
}

} // namespace engine
