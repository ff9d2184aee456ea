/*
 * Checks how calls named by class, method and JNI-style signature are answered on desktop, where
 * no Java VM is involved. The bridge hands each call to a backend, which matches all three names
 * and returns a status with a value; the typed helpers reduce that to success or failure plus an
 * output argument. Every test starts from a new singleton, so a hook or backend set in one does
 * not reach the next.
 */
#include "engine/platform/PlatformBridge.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

using engine::BridgeStatus;
using engine::PlatformBridge;

namespace {

constexpr const char* kShell = "com/Korvane/Game/testGame";

class PlatformBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setConsoleLogEnabled(false);
        PlatformBridge::destroyInstance();
        bridge = PlatformBridge::getInstance();
    }
    void TearDown() override
    {
        PlatformBridge::destroyInstance();
        engine::setConsoleLogEnabled(true);
    }
    PlatformBridge* bridge = nullptr;
};

} // namespace

TEST_F(PlatformBridgeTest, DesktopAnswersIsOpenMusicWithTrue)
{
    const engine::BridgeResult r = bridge->callStaticMethod(kShell, "isOpenMusic", "()Z");
    // Fatal, since the value below means something only when the status is Ok.
    ASSERT_EQ(r.status, BridgeStatus::Ok);
    EXPECT_TRUE(r.boolValue);

    bool open = false;
    EXPECT_TRUE(bridge->callStaticBooleanMethod(kShell, "isOpenMusic", "()Z", &open));
    EXPECT_TRUE(open);
}

TEST_F(PlatformBridgeTest, MoveToBackgroundRunsTheWindowHook)
{
    // No hook yet (headless): found, does nothing.
    EXPECT_TRUE(bridge->callStaticVoidMethod(kShell, "moveToBackground", "()V"));
    int minimised = 0;
    bridge->setMoveToBackgroundHook([&] { ++minimised; });
    EXPECT_TRUE(bridge->callStaticVoidMethod(kShell, "moveToBackground", "()V"));
    EXPECT_TRUE(bridge->callStaticVoidMethod(kShell, "moveToBackground", "()V"));
    EXPECT_EQ(minimised, 2);
}

TEST_F(PlatformBridgeTest, UnknownMethodsReportMissingAndLeaveTheResult)
{
    struct Case {
        const char* cls;
        const char* name;
        const char* sig;
        BridgeStatus status;
    };
    const Case cases[] = {
        {"com/other/Game", "isOpenMusic", "()Z", BridgeStatus::Missing},
        {kShell, "isOpenSound", "()Z", BridgeStatus::Missing},
        {kShell, "isOpenMusic", "()I", BridgeStatus::Missing},
        {kShell, "isOpenMusic", "(I)Z", BridgeStatus::Unsupported},
        {kShell, "isOpenMusic", "()[B", BridgeStatus::Unsupported},
        {kShell, "isOpenMusic", "Z", BridgeStatus::Unsupported},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bridge->callStaticMethod(c.cls, c.name, c.sig).status, c.status) << c.cls << " " << c.name << c.sig;
    }
    bool untouched = false;
    EXPECT_FALSE(bridge->callStaticBooleanMethod(kShell, "isOpenSound", "()Z", &untouched));
    EXPECT_FALSE(untouched);
    // The convenience forms check the kind before calling.
    EXPECT_FALSE(bridge->callStaticVoidMethod(kShell, "isOpenMusic", "()Z"));
}

TEST_F(PlatformBridgeTest, DesktopTableCanBeExtended)
{
    auto backend = std::make_unique<engine::DesktopBridgeBackend>(nullptr);
    // Uses the same class, name and signature as the standard entry, so the answer turning to
    // false shows that this registration wins.
    backend->registerMethod(kShell, "isOpenMusic", "()Z", [] { return engine::BridgeResult::ofBool(false); });
    backend->registerMethod("tools/Info", "version", "()Ljava/lang/String;",
                            [] { return engine::BridgeResult::ofString("1.2"); });
    bridge->setBackend(std::move(backend));

    // Starts as the opposite of the expected answer, so the check passes only if the call really
    // writes it.
    bool open = true;
    EXPECT_TRUE(bridge->callStaticBooleanMethod(kShell, "isOpenMusic", "()Z", &open));
    EXPECT_FALSE(open);
    EXPECT_EQ(bridge->callStaticMethod("tools/Info", "version", "()Ljava/lang/String;").stringValue, "1.2");

    // A null backend brings back the standard desktop table, and the answer returns to true.
    bridge->setBackend(nullptr);
    EXPECT_TRUE(bridge->callStaticBooleanMethod(kShell, "isOpenMusic", "()Z", &open));
    EXPECT_TRUE(open);
}
