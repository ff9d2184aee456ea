/*
 * Routes calls to the app shell's static methods through one replaceable backend. PlatformBridge
 * first checks that the signature is one it can call, then passes class, name and signature on and
 * logs a missing method; the typed forms reduce the result to true or false. The backend is the
 * JNI one on Android and a lookup table elsewhere. Results start as Missing, so a backend must set
 * Ok for a call to count as done.
 */
#include "engine/platform/PlatformBridge.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kShellClass = "com/Korvane/Game/testGame";

std::unique_ptr<PlatformBridge>& instanceSlot()
{
    static std::unique_ptr<PlatformBridge> instance;
    return instance;
}

// Kept outside the PlatformBridge instance, so the VM can be set before the first getInstance()
// and stays set after destroyInstance().
void*& javaVmSlot()
{
    static void* vm = nullptr;
    return vm;
}

} // namespace

BridgeResult BridgeResult::ofBool(bool v)
{
    BridgeResult r;
    r.status = BridgeStatus::Ok;
    r.boolValue = v;
    return r;
}

BridgeResult BridgeResult::ofInt(int v)
{
    BridgeResult r;
    r.status = BridgeStatus::Ok;
    r.intValue = v;
    return r;
}

BridgeResult BridgeResult::ofVoid()
{
    BridgeResult r;
    r.status = BridgeStatus::Ok;
    return r;
}

BridgeResult BridgeResult::ofString(std::string v)
{
    BridgeResult r;
    r.status = BridgeStatus::Ok;
    r.stringValue = std::move(v);
    return r;
}

DesktopBridgeBackend::DesktopBridgeBackend(std::function<void()> onMoveToBackground)
{
    registerMethod(kShellClass, "isOpenMusic", "()Z", [] { return BridgeResult::ofBool(true); });
    registerMethod(kShellClass, "moveToBackground", "()V", [hook = std::move(onMoveToBackground)] {
        // Calling an empty std::function throws, hence the test; without a hook the call still
        // reports Ok.
        if (hook) hook();
        return BridgeResult::ofVoid();
    });
}

void DesktopBridgeBackend::registerMethod(const std::string& className, const std::string& methodName,
                                          const std::string& signature, Method method)
{
    m_methods[std::make_tuple(className, methodName, signature)] = std::move(method);
}

BridgeResult DesktopBridgeBackend::callStaticMethod(const std::string& className, const std::string& methodName,
                                                    const std::string& signature)
{
    const auto it = m_methods.find(std::make_tuple(className, methodName, signature));
    // All three parts must match exactly: "isOpenMusic" with "()V" is Missing even though it is
    // registered with "()Z".
    if (it == m_methods.end()) return BridgeResult{};
    return it->second();
}

PlatformBridge* PlatformBridge::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new PlatformBridge());
    return slot.get();
}

void PlatformBridge::destroyInstance()
{
    instanceSlot().reset();
}

PlatformBridge::PlatformBridge()
    : m_backend(makeDefaultBackend())
{
}

// The desktop backend captures `this`, so it has to stay owned by this bridge. Building it in the
// constructor, before the hook member exists, works because the hook is not read until a method is
// called.
std::unique_ptr<PlatformBridgeBackend> PlatformBridge::makeDefaultBackend()
{
#ifdef __ANDROID__
    return makeJniBridgeBackend();
#else
    // The hook is looked up at call time, so it may be installed later.
    return std::make_unique<DesktopBridgeBackend>([this] {
        if (m_moveToBackground) m_moveToBackground();
    });
#endif
}

void PlatformBridge::setBackend(std::unique_ptr<PlatformBridgeBackend> backend)
{
    m_backend = backend ? std::move(backend) : makeDefaultBackend();
}

void PlatformBridge::setJavaVM(void* vm)
{
    javaVmSlot() = vm;
}

void* PlatformBridge::getJavaVM()
{
    return javaVmSlot();
}

char PlatformBridge::returnKind(const std::string& signature)
{
    // Two characters for the empty argument list plus at least one for the return type: "()Z"
    // gives 'Z', "(I)V" gives 0.
    if (signature.size() < 3 || signature.compare(0, 2, "()") != 0) return 0;
    const std::string ret = signature.substr(2);
    if (ret == "Z" || ret == "I" || ret == "V") return ret[0];
    if (ret == "Ljava/lang/String;") return 'S';
    return 0;
}

BridgeResult PlatformBridge::callStaticMethod(const std::string& className, const std::string& methodName,
                                              const std::string& signature)
{
    // Checked before the backend is asked, so a signature of an unsupported kind does not reach it
    // from here.
    if (returnKind(signature) == 0) {
        logAt(LogLevel::Warning, "platform bridge: cannot call %s.%s%s", className.c_str(), methodName.c_str(),
              signature.c_str());
        BridgeResult r;
        r.status = BridgeStatus::Unsupported;
        return r;
    }
    BridgeResult r = m_backend->callStaticMethod(className, methodName, signature);
    if (r.status == BridgeStatus::Missing) {
        logAt(LogLevel::Debug, "platform bridge: %s.%s%s is missing", className.c_str(), methodName.c_str(),
              signature.c_str());
    }
    return r;
}

bool PlatformBridge::callStaticBooleanMethod(const std::string& className, const std::string& methodName,
                                             const std::string& signature, bool* result)
{
    // A mismatched return kind stops here: nothing is called or logged, and `result` keeps its
    // value, as it does after a failed call.
    if (returnKind(signature) != 'Z') return false;
    const BridgeResult r = callStaticMethod(className, methodName, signature);
    if (!r.ok()) return false;
    if (result) *result = r.boolValue;
    return true;
}

bool PlatformBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                          const std::string& signature)
{
    if (returnKind(signature) != 'V') return false;
    return callStaticMethod(className, methodName, signature).ok();
}

} // namespace engine
