// libFuzzer target: any bytes as a UI file, built over a library with one
// screen class (binding every member and selector it is offered) and with
// unknown classes allowed, against the reader's test pictures. The reader must
// refuse bad input with "<file>:<line>: <cause>", never crash, hang or leak.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/ui/NodeLoader.h"
#include "engine/ui/UiBinding.h"
#include "engine/ui/UiReader.h"

namespace {

class Screen : public engine::Layer,
               public engine::UiSelectorResolver,
               public engine::UiMemberAssigner,
               public engine::UiNodeLoadedListener {
public:
    ENGINE_CREATE_FUNC(Screen)
    ~Screen() override { setMember(nullptr); }
    engine::MenuCallback onResolveMenuItemSelector(engine::Ref*, const std::string& name) override
    {
        if (name.size() % 2 == 0) return {};
        return [](engine::Ref*) {};
    }
    bool onAssignMember(engine::Ref*, const std::string&, engine::Node* node) override
    {
        setMember(node);
        return true;
    }
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}

private:
    void setMember(engine::Node* node)
    {
        if (node != nullptr) node->retain();
        if (m_member != nullptr) m_member->release();
        m_member = node;
    }
    engine::Node* m_member = nullptr;
};

class ScreenLoader : public engine::LayerLoader {
public:
    engine::Node* createNode(engine::Node*, engine::UiReader*) override { return Screen::create(); }
};

// "<name>:<line>: <cause>"
bool namesFileAndLine(const std::string& error)
{
    const auto colon = error.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::size_t i = colon + 1;
    const std::size_t digits = i;
    while (i < error.size() && std::isdigit(static_cast<unsigned char>(error[i]))) ++i;
    return i > digits && error.compare(i, 2, ": ") == 0 && error.size() > i + 2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static engine::NodeLoaderLibrary* library = [] {
        engine::setConsoleLogEnabled(false);
        std::string here = __FILE__;
        here = here.substr(0, here.rfind('/'));
        engine::FileUtils::getInstance()->setSearchPaths({here + "/../data/ui/"});
        auto* lib = new engine::NodeLoaderLibrary();
        auto* loader = new ScreenLoader();
        lib->registerNodeLoader("Screen", loader);
        loader->release();
        return lib;
    }();
    engine::UiReader* reader = engine::UiReader::create(library);
    reader->setAllowUnknownClasses(true);
    engine::Node* root = reader->readNodeGraphFromData(reinterpret_cast<const char*>(data), size, "fuzz.ccbi");
    if (root == nullptr && !namesFileAndLine(reader->getError())) {
        __builtin_trap();   // every refusal must name the file and line
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
