// Starts a real Java VM, loads the game library into it the way the app does
// and checks what the library asks of the Java side.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The VM uses SIGSEGV for its own purposes and keeps memory until exit.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace {

class JavaVmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The game writes its save files here, not into the user's data folder.
        const std::filesystem::path data = std::filesystem::path(ZEPHRA_BUILD_DIR) / "test-scratch" / "jni";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        setenv("XDG_DATA_HOME", data.string().c_str(), 1);

        std::string classPath = std::string("-Djava.class.path=") + ZEPHRA_JNI_CLASSES;
        JavaVMOption options[2] = {};
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xss2m");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        s_created = JNI_CreateJavaVM(&s_vm, &env, &args) == JNI_OK;
        s_env = static_cast<JNIEnv*>(env);
    }

    static jclass harness()
    {
        jclass cls = s_env->FindClass("com/Korvane/Game/JniHarness");
        if (cls == nullptr) s_env->ExceptionDescribe();
        return cls;
    }

    static JavaVM* s_vm;
    static JNIEnv* s_env;
    static bool s_created;
};

JavaVM* JavaVmTest::s_vm = nullptr;
JNIEnv* JavaVmTest::s_env = nullptr;
bool JavaVmTest::s_created = false;

} // namespace

TEST_F(JavaVmTest, NativeInitTwiceStartsTheGameOnceAndAsksIsOpenMusicOnce)
{
    ASSERT_TRUE(s_created) << "no Java VM";
    jclass cls = harness();
    ASSERT_NE(cls, nullptr);
    jmethodID initTwice = s_env->GetStaticMethodID(cls, "initTwice", "(Ljava/lang/String;)[I");
    ASSERT_NE(initTwice, nullptr);
    jstring library = s_env->NewStringUTF(ZEPHRA_NATIVE_LIBRARY);
    auto counts = static_cast<jintArray>(s_env->CallStaticObjectMethod(cls, initTwice, library));
    if (s_env->ExceptionCheck()) s_env->ExceptionDescribe();
    ASSERT_NE(counts, nullptr);
    jint values[2] = {};
    s_env->GetIntArrayRegion(counts, 0, 2, values);
    // The loading screen asked "isOpenMusic" "()Z" on com/Korvane/Game/testGame during
    // the first call; the second call created and launched nothing.
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 1);

    // The game started for real inside the VM: its frames run and the save file appears.
    jmethodID render = s_env->GetStaticMethodID(cls, "render", "(I)V");
    ASSERT_NE(render, nullptr);
    s_env->CallStaticVoidMethod(cls, render, 45);
    ASSERT_FALSE(s_env->ExceptionCheck());
    const std::filesystem::path data = std::filesystem::path(ZEPHRA_BUILD_DIR) / "test-scratch" / "jni" / "zephra";
    EXPECT_TRUE(std::filesystem::exists(data / "dd.plane.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(data / "Client.log"));
}
