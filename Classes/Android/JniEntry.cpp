#include "Classes/Android/JniEntry.h"

#include <memory>
#include <utility>

#include "Classes/Android/JniBridgeBackend.h"
#include "Classes/AppDelegate.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/Director.h"

namespace Zephra {

namespace {

// Never destroyed: the app shell ends the process; tearing the game down from
// a static destructor would run after the singletons it uses are gone.
struct NativeState {
    AppDelegate* app = nullptr;
    bool launched = false;
};

NativeState& state()
{
    static NativeState s;
    return s;
}

} // namespace

bool isNativeApplicationCreated()
{
    return state().app != nullptr;
}

bool nativeLaunchSucceeded()
{
    return state().launched;
}

// The entries' bodies, kept free of JNI types so every build compiles them.
void nativeAttachVm(void* vm)
{
    engine::PlatformBridge::setJavaVM(vm);
    // Android builds already answer through JNI; elsewhere the library runs
    // inside a desktop VM and switches the bridge over.
    if (auto backend = makeJavaVmBridgeBackend()) engine::PlatformBridge::getInstance()->setBackend(std::move(backend));
}

void nativeInit(int width, int height)
{
    NativeState& s = state();
    if (s.app) return;   // the GL context was recreated: the game already runs
    engine::Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    s.app = new AppDelegate();
    s.launched = s.app->applicationDidFinishLaunching();
    if (!s.launched) gameLog(LML_ERROR, "the game did not start");
}

void nativeRender()
{
    if (state().launched) engine::Director::getInstance()->mainLoop();
}

} // namespace Zephra

#if defined(ZEPHRA_HAVE_JNI) || defined(__ANDROID__)

#include <jni.h>

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    Zephra::nativeAttachVm(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_Korvane_Game_ZephraRenderer_nativeInit(JNIEnv* /*env*/, jclass /*cls*/, jint width,
                                                                       jint height)
{
    Zephra::nativeInit(static_cast<int>(width), static_cast<int>(height));
}

JNIEXPORT void JNICALL Java_com_Korvane_Game_ZephraRenderer_nativeRender(JNIEnv* /*env*/, jclass /*cls*/)
{
    Zephra::nativeRender();
}

} // extern "C"

#endif
