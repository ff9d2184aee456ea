#pragma once
// The library's native entry points, called by the Java side of the app
// (app/android):
// - JNI_OnLoad(vm): hands the Java VM to the platform bridge, which from then
//   on calls the app shell's static methods ("isOpenMusic", "moveToBackground"
//   on com/Korvane/Game/testGame) through JNI; returns JNI version 1.4.
// - Java_com_Korvane_Game_ZephraRenderer_nativeInit(width, height): the first
//   call sets the frame size, creates the application object and launches the
//   game; later calls (the GL context was recreated) do nothing.
// - Java_com_Korvane_Game_ZephraRenderer_nativeRender(): one frame.
//
// Built wherever jni.h is available (Android, or a desktop with a JDK).
namespace Zephra {

// Whether the native-init entry has created the application (tests, tools).
bool isNativeApplicationCreated();
// The launch answer of the first native-init call.
bool nativeLaunchSucceeded();

// The bodies of the entries (free of JNI types).
void nativeAttachVm(void* javaVm);
void nativeInit(int width, int height);
void nativeRender();

} // namespace Zephra
