#pragma once
// Builds node trees from UI files (format: docs/ui-files.md) over a node-loader
// library.
//
// readNodeGraphFromFile(name), in this order:
//  1. parse the whole file (UiDocument) and load the sprite sheets it names;
//  2. create the root (through its class's loader when it names one: the
//     loader's createNode, i.e. the class's constructor and init, runs first),
//     set its properties, then create its children depth first in file order;
//  3. member assignment on the document root for every node marked member=...,
//     in file order (the reader has no owner: everything targets the root);
//  4. selector resolution on the document root for every menu item with
//     selector=..., in file order; an empty answer leaves the item without a
//     handler (a warning);
//  5. the root's node-loaded callback (root, the root's loader or nullptr).
// A <SubFile> is read completely (steps 1-5, with ITS root as document root)
// where it appears in step 2; the properties written on the <SubFile> element
// then override the sub-root's, and a member on it is bound in the outer file.
//
// Failures
// - A bad file (syntax, unknown class, a picture or sheet that cannot be found,
//   a class making the wrong kind of node, a sub-file cycle) fails the whole
//   read: nullptr, getError() = "<file>:<line>: <cause>", logged at error level.
//   The partly built nodes are autoreleased and go with the frame.
// - A loader whose createNode returns nullptr is not a bad file: that element
//   (and its subtree) gets no node, with a warning; for the root the read gives
//   nullptr (getError() says why).
// - Member names the root does not take, unknown selectors and a root without
//   the hooks are warnings (getWarnings(), logged), never errors.
//
// setAllowUnknownClasses(true) builds an unregistered class as its element's
// plain kind (with a warning) instead of failing: for previews and tools that
// run without the game's classes.
//
// The reader is a Ref (create() autoreleases it, so it goes at the end of the
// frame); it keeps nothing of the nodes it built.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeLoader.h"
#include "engine/ui/UiDocument.h"

namespace engine {

class UiReader : public Ref {
public:
    // Deepest chain of sub-files inside sub-files.
    static constexpr int kMaxSubFileDepth = 16;

    // Over the given library, or the shared one when nullptr.
    static UiReader* create(NodeLoaderLibrary* library = nullptr);
    bool init(NodeLoaderLibrary* library);

    Node* readNodeGraphFromFile(const std::string& fileName);
    // From text in memory; `sourceName` names it in messages. Sub-files are
    // still read through FileUtils.
    Node* readNodeGraphFromData(const char* data, std::size_t size, const std::string& sourceName);
    Node* readNodeGraphFromString(const std::string& xml, const std::string& sourceName = "<memory>")
    {
        return readNodeGraphFromData(xml.data(), xml.size(), sourceName);
    }

    NodeLoaderLibrary* getNodeLoaderLibrary() const { return m_library.get(); }
    void setAllowUnknownClasses(bool allow) { m_allowUnknownClasses = allow; }

    // Of the last read.
    const std::string& getError() const { return m_error; }
    const std::vector<std::string>& getWarnings() const { return m_warnings; }

private:
    struct Build;
    Node* read(std::unique_ptr<UiDocument> doc, const std::string& parseError);
    Node* buildDocument(const UiDocument& doc, NodeLoader** rootLoader);
    Node* buildElement(Build& build, const UiElement& element, Node* parent);
    Node* createForKind(Build& build, const UiElement& element, Node* parent, NodeLoader** usedLoader);
    Node* readSubFile(Build& build, const UiElement& element);
    void warn(const std::string& message);

    RefPtr<NodeLoaderLibrary> m_library;
    bool m_allowUnknownClasses = false;
    std::vector<std::string> m_openFiles;   // the sub-file chain being read
    std::string m_error;
    std::vector<std::string> m_warnings;
};

} // namespace engine
