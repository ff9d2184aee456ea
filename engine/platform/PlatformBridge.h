#pragma once
// The platform bridge: find a static method of the app shell by class, name
// and signature (JNI style, e.g. "com/x/Y", "isOpenMusic", "()Z") and call it.
//
// Only argument-less methods are supported; the return kind is read from the
// signature: "Z" bool, "I" int, "V" void, "Ljava/lang/String;" string. Any
// other signature, a class or method that does not exist, or a method that
// throws, reports a status other than Ok and the caller does nothing.
//
// Backends
// - Android (built with the NDK): JNI through the Java VM handed over by the
//   library's load hook (setJavaVM). Looks up with FindClass and
//   GetStaticMethodID, calls CallStatic<Kind>Method, clears any pending Java
//   exception and releases the class reference (DeleteLocalRef) afterwards.
// - Desktop: a table of methods. It starts with the app shell's two:
//     "com/Korvane/Game/testGame" "isOpenMusic" "()Z"      -> true
//     "com/Korvane/Game/testGame" "moveToBackground" "()V" -> runs the hook
//   installed with setMoveToBackgroundHook (the window backend minimises the
//   window); without a hook it does nothing. Everything else is Missing.
//   Tests and tools may add or replace entries with registerMethod.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace engine {

enum class BridgeStatus {
    Ok,
    Missing,     // no such class or method
    Unsupported, // a signature the bridge cannot call
    Failed,      // the method threw
};

struct BridgeResult {
    BridgeStatus status = BridgeStatus::Missing;
    bool boolValue = false;
    int intValue = 0;
    std::string stringValue;

    bool ok() const { return status == BridgeStatus::Ok; }
    static BridgeResult ofBool(bool v);
    static BridgeResult ofInt(int v);
    static BridgeResult ofVoid();
    static BridgeResult ofString(std::string v);
};

class PlatformBridgeBackend {
public:
    virtual ~PlatformBridgeBackend() = default;
    virtual BridgeResult callStaticMethod(const std::string& className, const std::string& methodName,
                                          const std::string& signature) = 0;
};

class DesktopBridgeBackend : public PlatformBridgeBackend {
public:
    using Method = std::function<BridgeResult()>;

    // Starts with the two app-shell methods; moveToBackground calls `onMoveToBackground`.
    explicit DesktopBridgeBackend(std::function<void()> onMoveToBackground);

    void registerMethod(const std::string& className, const std::string& methodName,
                        const std::string& signature, Method method);
    BridgeResult callStaticMethod(const std::string& className, const std::string& methodName,
                                  const std::string& signature) override;

private:
    std::map<std::tuple<std::string, std::string, std::string>, Method> m_methods;
};

class PlatformBridge {
public:
    static PlatformBridge* getInstance();
    static void destroyInstance();

    BridgeResult callStaticMethod(const std::string& className, const std::string& methodName,
                                  const std::string& signature);
    // Convenience forms: true when the method was found and ran.
    bool callStaticBooleanMethod(const std::string& className, const std::string& methodName,
                                 const std::string& signature, bool* result);
    bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature);

    // Desktop: what "moveToBackground" does (the window backend installs it).
    void setMoveToBackgroundHook(std::function<void()> hook) { m_moveToBackground = std::move(hook); }
    // Replaces the backend (tests); nullptr restores the platform's own.
    void setBackend(std::unique_ptr<PlatformBridgeBackend> backend);
    PlatformBridgeBackend* getBackend() const { return m_backend.get(); }

    // Android: the Java VM (a JavaVM*), from the library's load hook.
    static void setJavaVM(void* vm);
    static void* getJavaVM();

    // The signature's return kind: 'Z', 'I', 'V', 'S' (string) or 0 when the
    // bridge cannot call it (arguments, other return types, malformed).
    static char returnKind(const std::string& signature);

private:
    PlatformBridge();
    std::unique_ptr<PlatformBridgeBackend> makeDefaultBackend();

    std::unique_ptr<PlatformBridgeBackend> m_backend;
    std::function<void()> m_moveToBackground;
};

#ifdef __ANDROID__
// PlatformBridgeJni.cpp
std::unique_ptr<PlatformBridgeBackend> makeJniBridgeBackend();
#endif

} // namespace engine
