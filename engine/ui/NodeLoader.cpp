/*
 * Creates plain layers for UI files and keeps the process-wide table that finds a loader by class
 * name.
 */
#include "engine/ui/NodeLoader.h"

#include "engine/scene/Layer.h"

namespace engine {

namespace {
NodeLoaderLibrary* g_shared = nullptr;
}

LayerLoader* LayerLoader::loader()
{
    auto* loader = new LayerLoader();
    loader->autorelease();
    return loader;
}

Node* LayerLoader::createNode(Node* /*parent*/, UiReader* /*reader*/)
{
    return Layer::create();
}

NodeLoaderLibrary* NodeLoaderLibrary::getShared()
{
    // Made on first use and not autoreleased: the reference from new belongs to g_shared until
    // purgeShared releases it.
    if (g_shared == nullptr) g_shared = new NodeLoaderLibrary();
    return g_shared;
}

void NodeLoaderLibrary::purgeShared()
{
    if (g_shared != nullptr) g_shared->release();
    g_shared = nullptr;
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader)
{
    // A null loader is ignored, so a loader already registered under the name stays.
    if (loader == nullptr) return;
    m_loaders.insert(className, loader);
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className)
{
    m_loaders.erase(className);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const
{
    return m_loaders.at(className);
}

} // namespace engine
