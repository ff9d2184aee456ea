#pragma once
// The platform bridge's JNI backend for a library running inside a Java VM
// on any system: FindClass + GetStaticMethodID + CallStatic<Kind>Method, a
// pending Java exception cleared (a missing class or method is "Missing", a
// throwing method "Failed"), and the class reference released afterwards.
// The engine brings its own for Android builds; this one serves the same
// library when a desktop JDK loads it.
#include <memory>

#include "engine/platform/PlatformBridge.h"

namespace Zephra {

std::unique_ptr<engine::PlatformBridgeBackend> makeJavaVmBridgeBackend();

} // namespace Zephra
