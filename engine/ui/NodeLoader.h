#pragma once
// Node loaders: how a UI file's custom class names become objects.
//
// - A NodeLoader makes the node for an element that names its class
//   (class="LogoLayerClass"). createNode() returning nullptr means the class
//   could not be made; the reader then has no node for that element (see
//   UiReader). The node it returns must be of the element's kind (a <Layer>'s
//   class must make a Layer, a <Sprite>'s a Sprite, ...).
// - LayerLoader makes a plain Layer; screen loaders derive from it and return
//   their screen's create().
// - NodeLoaderLibrary maps class names to loaders (retained). Registering a name
//   again replaces its loader; unregistering an unknown name does nothing.
//   getShared() is the process-wide library the game registers its screens in.
#include <cstddef>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"

namespace engine {

class Node;
class UiReader;

class NodeLoader : public Ref {
public:
    // `parent` is the node the new one will be added to (nullptr for a root).
    virtual Node* createNode(Node* parent, UiReader* reader) = 0;
};

class LayerLoader : public NodeLoader {
public:
    static LayerLoader* loader();
    Node* createNode(Node* parent, UiReader* reader) override;
};

class NodeLoaderLibrary : public Ref {
public:
    ENGINE_CREATE_FUNC(NodeLoaderLibrary)
    bool init() { return true; }

    static NodeLoaderLibrary* getShared();
    // Drops the shared library (tests); the next getShared() starts empty.
    static void purgeShared();

    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    void unregisterNodeLoader(const std::string& className);
    NodeLoader* getNodeLoader(const std::string& className) const;
    std::size_t getLoaderCount() const { return m_loaders.size(); }

private:
    RefMap<NodeLoader> m_loaders;
};

} // namespace engine
