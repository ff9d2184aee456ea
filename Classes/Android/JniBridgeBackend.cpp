/*
 * Calls static Java methods by name for the platform bridge when a desktop VM has loaded the
 * library. Each request obtains a JNIEnv for the current thread, looks up the class and method
 * afresh, makes the call that matches the return kind, and turns a thrown exception into a failed
 * result. Nothing is cached between requests, so the backend holds no state of its own.
 */
#include "Classes/Android/JniBridgeBackend.h"
#include "Classes/Support/GameLog.h"

#if defined(ZEPHRA_HAVE_JNI) && !defined(__ANDROID__)

#include <jni.h>

#include "engine/base/Log.h"

namespace Zephra {

namespace {

JNIEnv* currentEnv()
{
    auto* vm = static_cast<JavaVM*>(engine::PlatformBridge::getJavaVM());
    if (vm == nullptr) return nullptr;
    void* env = nullptr;
    // GetEnv succeeds only on a thread already attached to the VM. A JNIEnv belongs to one thread,
    // so it is fetched for each request and not stored.
    if (vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK) return static_cast<JNIEnv*>(env);
    // A thread the VM does not know yet (the engine's own thread).
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Passes no arguments, so the signature must have an empty parameter list, such as ()Z. It may
// return with a Java exception pending; the caller must check for one before using the result.
engine::BridgeResult call(JNIEnv* env, jclass cls, jmethodID method, char kind)
{
    switch (kind) {
    case 'Z': return engine::BridgeResult::ofBool(env->CallStaticBooleanMethod(cls, method) == JNI_TRUE);
    case 'I': return engine::BridgeResult::ofInt(static_cast<int>(env->CallStaticIntMethod(cls, method)));
    case 'V': env->CallStaticVoidMethod(cls, method); return engine::BridgeResult::ofVoid();
    case 'S': {
        auto* text = static_cast<jstring>(env->CallStaticObjectMethod(cls, method));
        std::string value;
        if (text != nullptr && !env->ExceptionCheck()) {
            if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
                value = chars;
                env->ReleaseStringUTFChars(text, chars);
            }
        }
        // DeleteLocalRef is one of the JNI calls permitted while an exception is pending.
        if (text != nullptr) env->DeleteLocalRef(text);
        return engine::BridgeResult::ofString(value);
    }
    default: {
        engine::BridgeResult r;
        r.status = engine::BridgeStatus::Unsupported;
        return r;
    }
    }
}

class JavaVmBridgeBackend : public engine::PlatformBridgeBackend {
public:
    engine::BridgeResult callStaticMethod(const std::string& className, const std::string& methodName,
                                          const std::string& signature) override
    {
        JNIEnv* env = currentEnv();
        if (env == nullptr) return {};
        jclass cls = env->FindClass(className.c_str());
        if (cls == nullptr) {
            // A failed lookup leaves a Java error pending, which would disturb later JNI calls on
            // this thread.
            clearException(env);
            return {};
        }
        jmethodID method = env->GetStaticMethodID(cls, methodName.c_str(), signature.c_str());
        engine::BridgeResult result;
        if (method == nullptr) {
            clearException(env);
        } else {
            result = call(env, cls, method, engine::PlatformBridge::returnKind(signature));
            if (clearException(env)) {
                gameLog(LML_ERROR, "platform bridge: %s.%s%s threw", className.c_str(),
                              methodName.c_str(), signature.c_str());
                result = engine::BridgeResult{};
                result.status = engine::BridgeStatus::Failed;
            }
        }
        // On an attached native thread no Java frame returns to free local references, so they
        // would pile up with each request.
        env->DeleteLocalRef(cls);
        return result;
    }
};

} // namespace

std::unique_ptr<engine::PlatformBridgeBackend> makeJavaVmBridgeBackend()
{
    return std::make_unique<JavaVmBridgeBackend>();
}

} // namespace Zephra

#else

namespace Zephra {

// Without jni.h there is no VM to call; the platform's own backend stays.
std::unique_ptr<engine::PlatformBridgeBackend> makeJavaVmBridgeBackend()
{
    return nullptr;
}

} // namespace Zephra

#endif
