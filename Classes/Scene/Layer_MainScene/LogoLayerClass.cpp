/*
 * Sets up the title menu's sound state and animations once the layout is loaded, then turns each
 * button into a screen switch. The start and boss buttons also record the game mode in
 * StageManager for the screens that follow. Per-frame work, the blink of m_MoveBeijing2, begins
 * only after the entry transition. The back-press count is static and so outlives the layer, while
 * the sound state is set up afresh for each one.
 */
#include "Classes/Scene/Layer_MainScene/LogoLayerClass.h"

#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/ScreenSupport.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/Actions.h"
#include "engine/platform/PlatformBridge.h"

namespace Zephra {

int LogoLayerClass::m_flag = 0;

namespace {
constexpr unsigned char kHeroStorage = 8;
// A stored value above 0 means the story has been shown.
constexpr const char* kStoryShownKey = "game_flash";
} // namespace

LogoLayerClass::~LogoLayerClass()
{
    releaseMember(m_start);
    releaseMember(m_Strength);
    releaseMember(m_BossChallenge);
    releaseMember(m_Achivement);
    releaseMember(m_GameCenter);
    releaseMember(m_openMusic);
    releaseMember(m_MoveBeijing);
    releaseMember(m_MoveBeijing2);
    releaseMember(mBackImage);
    releaseMember(mTips);
}

bool LogoLayerClass::init()
{
    return CBaseLayer<LogoLayerClass>::init();
}

engine::MenuCallback LogoLayerClass::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    // Two layout names lead to the same start handler.
    ENGINE_UI_BIND_SELECTOR(target, name, "onStartGame", onStartGame);
    ENGINE_UI_BIND_SELECTOR(target, name, "onBeginGame", onStartGame);
    ENGINE_UI_BIND_SELECTOR(target, name, "onBossChallenge", onBossChallenge);
    ENGINE_UI_BIND_SELECTOR(target, name, "onStrength", onStrength);
    ENGINE_UI_BIND_SELECTOR(target, name, "onAchivement", onAchivement);
    ENGINE_UI_BIND_SELECTOR(target, name, "onSystem", onSystem);
    ENGINE_UI_BIND_SELECTOR(target, name, "onMore", onMore);
    ENGINE_UI_BIND_SELECTOR(target, name, "onGameCenter", onGameCenter);
    ENGINE_UI_BIND_SELECTOR(target, name, "onBack", onBack);
    return {};
}

bool LogoLayerClass::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    ENGINE_UI_BIND_MEMBER(target, name, node, "start", engine::MenuItemImage, m_start);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Strength", engine::MenuItemImage, m_Strength);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_BossChallenge", engine::MenuItemImage, m_BossChallenge);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Achivement", engine::MenuItemImage, m_Achivement);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_GameCenter", engine::MenuItemImage, m_GameCenter);
    ENGINE_UI_BIND_MEMBER(target, name, node, "openMusic", engine::Sprite, m_openMusic);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_MoveBeijing", engine::Sprite, m_MoveBeijing);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_MoveBeijing2", engine::Sprite, m_MoveBeijing2);
    ENGINE_UI_BIND_MEMBER(target, name, node, "mBackImage", engine::Sprite, mBackImage);
    ENGINE_UI_BIND_MEMBER(target, name, node, "mTips", engine::Label, mTips);
    return false;
}

void LogoLayerClass::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    // The tip text pulses without end, growing for half a second and shrinking for half a second.
    if (mTips != nullptr) {
        mTips->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.11f), engine::ScaleTo::create(0.5f, 1.01f))));
    }

    bool open = false;
    if (askShellIsOpenMusic(&open)) {
        // onSystem inverts the state, so the opposite of the wanted value goes in first: when the
        // shell answers true, m_soundOn becomes false here and onSystem turns it, both music flags
        // and the icon to on.
        m_soundOn = !open;
        gameLog(LML_INFO, open ? "==========isOpenM == true============" : "==========isOpenM == JNI_FALSE============");
        onSystem(this);
    }

    // The negative orders stack the backdrop: mBackImage at -128, the animated logo at -100 and
    // m_MoveBeijing at -99, so the moving picture passes in front of the logo.
    if (mBackImage != nullptr) mBackImage->setLocalZOrder(-128);
    if (m_MoveBeijing2 != nullptr) m_MoveBeijing2->setVisible(false);
    if (m_MoveBeijing != nullptr) {
        m_MoveBeijing->setLocalZOrder(-99);
        m_MoveBeijing->setVisible(false);
    }
    startLogoAnimation();

    if (m_MoveBeijing != nullptr) {
        engine::Sprite* moving = m_MoveBeijing;
        engine::Sprite* second = m_MoveBeijing2;
        const float y = moving->getPositionY();
        // After 2 s the picture appears at x 660 and slides to 336 in half a second, keeping the
        // height read above. After 2 s more, 4.5 s in all, the second picture is shown.
        moving->runAction(engine::Sequence::create(
            engine::DelayTime::create(2.f), engine::CallFunc::create([moving] {
                moving->setVisible(true);
                moving->setPositionX(660.f);
            }),
            engine::MoveTo::create(0.5f, {336.f, y}), engine::DelayTime::create(2.f), engine::CallFunc::create([second] {
                if (second != nullptr) second->setVisible(true);
            })));
    }
}

// Plays logo.plist once and then hands the sprite over to logo1.plist through the chained call. If
// the first animation cannot be created, the second starts at once, so the logo does not stay
// empty for want of the first.
void LogoLayerClass::startLogoAnimation()
{
    engine::Sprite* logo = engine::Sprite::create();
    logo->setPosition(240.f, 400.f);
    addChild(logo, -100);
    engine::ActionInterval* first = createSheetAnimation("logo.plist", 0.35f);
    auto loopSecond = engine::CallFunc::create([logo] { runSheetAnimation(logo, "logo1.plist", 0.35f, 0); });
    if (first != nullptr) {
        logo->runAction(engine::Sequence::create(first, loopSecond));
    } else {
        logo->runAction(loopSecond);
    }
}

void LogoLayerClass::onEnterTransitionDidFinish()
{
    CBaseLayer<LogoLayerClass>::onEnterTransitionDidFinish();
    // This can run again when the layer is re-entered, so the flag keeps the update from being
    // scheduled twice.
    if (!m_updating) {
        scheduleUpdate();
        m_updating = true;
    }
}

void LogoLayerClass::update(float dt)
{
    m_elapsed += dt;
    if (m_elapsed >= kBlinkPeriod && m_MoveBeijing2 != nullptr) {
        // The zero-length fades switch the opacity at once, which gives a flash of 0.25 s. They
        // leave the visible flag alone, so nothing shows until the sequence in onNodeLoaded has
        // made the sprite visible.
        m_MoveBeijing2->runAction(engine::Sequence::create(
            engine::FadeIn::create(0.f), engine::DelayTime::create(0.25f), engine::FadeOut::create(0.f)));
    }
    if (m_elapsed > kBlinkPeriod + 0.02f) m_elapsed = 0.f;
}

// The first start goes through the story and stores the flag; later ones go straight to the plane
// screen. The mode is set before either path, so one left by the boss challenge does not carry
// over.
void LogoLayerClass::onStartGame(engine::Ref* /*sender*/)
{
    StageManager::getSingleton().gameMode = StageManager::kModeStage;
    CLocalStorage& storage = CLocalStorage::getSingleton();
    if (storage.GetItem<int>(kHeroStorage, kStoryShownKey) > 0) {
        switchScreen(GL_CHOOSE_EQUIP);
        return;
    }
    switchScreen(GL_GAME_STORY);
    storage.SetItem<int>(kHeroStorage, kStoryShownKey, 1);
}

void LogoLayerClass::onBossChallenge(engine::Ref* /*sender*/)
{
    StageManager::getSingleton().gameMode = StageManager::kModeChallenge;
    switchScreen(GL_BOSS_CHALLENGE);
}

void LogoLayerClass::onStrength(engine::Ref* /*sender*/)
{
    switchScreen(GL_STRENGTHEN);
}

void LogoLayerClass::onAchivement(engine::Ref* /*sender*/)
{
    switchScreen(GL_ACHIEVEMENT);
}

// Flips background music and effects together, so the two cannot drift apart through this button.
// onNodeLoaded also uses it to apply the shell's answer.
void LogoLayerClass::onSystem(engine::Ref* /*sender*/)
{
    MusicManager* music = shareMusicManager();
    music->setBackgroundFlag(!m_soundOn);
    music->setEffectMusicFlag(!m_soundOn);
    m_soundOn = !m_soundOn;
    if (m_openMusic != nullptr) m_openMusic->setVisible(m_soundOn);
}

void LogoLayerClass::onMore(engine::Ref* /*sender*/) {}

void LogoLayerClass::onGameCenter(engine::Ref* /*sender*/) {}

// The first press finds 0 and shows the prompt; the second raises the count to 2, hides the
// prompt, leaves for the background and resets to 0, so the next press prompts again. No time
// limit applies between the two.
void LogoLayerClass::onBack(engine::Ref* /*sender*/)
{
    const int before = m_flag++;
    CPromptSys& prompts = CPromptSys::getSingleton();
    if (before == 0) {
        prompts.prompt(EPT_Warning, static_cast<unsigned short>(kBackPrompt));
        prompts.showSprite();
    }
    if (m_flag == 2) {
        prompts.hidenSprite();
        engine::PlatformBridge::getInstance()->callStaticVoidMethod("com/Korvane/Game/testGame", "moveToBackground",
                                                                   "()V");
        m_flag = 0;
    }
}

} // namespace Zephra
