// JNI backend of the platform bridge; only built into the Android library.
#ifdef __ANDROID__

#include <jni.h>

#include "engine/base/Log.h"
#include "engine/platform/PlatformBridge.h"

namespace engine {
namespace {

// Gives the env of the calling thread, attaching the thread to the VM if needed; later calls on it
// then succeed at GetEnv. Null when no VM was handed over or the attach fails.
JNIEnv* currentEnv()
{
    auto* vm = static_cast<JavaVM*>(PlatformBridge::getJavaVM());
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) return env;
    // The engine runs on the GL thread, which the shell does not attach.
    // (The NDK's jni.h takes JNIEnv** here; the desktop JDK's takes void**.)
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    return env;
}

// A lookup that fails leaves a NoSuchClassError/NoSuchMethodError pending.
bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

class JniBridgeBackend : public PlatformBridgeBackend {
public:
    // A JNIEnv belongs to one thread, so it is fetched anew for each call. Having no env is
    // reported as Missing, the same as an unknown class.
    BridgeResult callStaticMethod(const std::string& className, const std::string& methodName,
                                  const std::string& signature) override
    {
        JNIEnv* env = currentEnv();
        if (!env) return BridgeResult{};
        jclass cls = env->FindClass(className.c_str());
        if (!cls) {
            // Most JNI functions must not be called while an exception is pending, so it is
            // cleared before this env is used again.
            clearException(env);
            return BridgeResult{};
        }
        jmethodID method = env->GetStaticMethodID(cls, methodName.c_str(), signature.c_str());
        if (!method) {
            clearException(env);
            env->DeleteLocalRef(cls);
            return BridgeResult{};
        }
        BridgeResult r;
        switch (PlatformBridge::returnKind(signature)) {
        case 'Z': r = BridgeResult::ofBool(env->CallStaticBooleanMethod(cls, method) == JNI_TRUE); break;
        case 'I': r = BridgeResult::ofInt(static_cast<int>(env->CallStaticIntMethod(cls, method))); break;
        case 'V':
            env->CallStaticVoidMethod(cls, method);
            r = BridgeResult::ofVoid();
            break;
        case 'S': {
            auto str = static_cast<jstring>(env->CallStaticObjectMethod(cls, method));
            // The string is read only when the call did not throw. A null string becomes "" with
            // status Ok; the characters are copied into the result before they are released.
            if (str && !env->ExceptionCheck()) {
                const char* chars = env->GetStringUTFChars(str, nullptr);
                r = BridgeResult::ofString(chars ? chars : "");
                if (chars) env->ReleaseStringUTFChars(str, chars);
            } else {
                r = BridgeResult::ofString("");
            }
            if (str) env->DeleteLocalRef(str);
            break;
        }
        default: r.status = BridgeStatus::Unsupported; break;
        }
        // Covers every return kind: a call that threw still yields some value, so the result built
        // from it is dropped and replaced by Failed.
        if (clearException(env)) {
            logAt(LogLevel::Error, "platform bridge: %s.%s%s threw", className.c_str(), methodName.c_str(),
                  signature.c_str());
            r = BridgeResult{};
            r.status = BridgeStatus::Failed;
        }
        // Released by hand because a local reference otherwise lasts until the native code returns
        // to Java or the thread detaches.
        env->DeleteLocalRef(cls);
        return r;
    }
};

} // namespace

std::unique_ptr<PlatformBridgeBackend> makeJniBridgeBackend()
{
    return std::make_unique<JniBridgeBackend>();
}

} // namespace engine

#endif // __ANDROID__
