/*
 * Builds the loading screen once its entry transition is over and keeps a piece moving along the
 * bar. A one-time build step places the pictures, starts a repeating timer and, last, asks the app
 * shell about music. The timer drives the movement, whose step count is kept in the piece's own
 * tag. A picture that cannot be created is left out and the rest is still built; without the bar
 * there is no piece and no timer.
 */
#include "Classes/Scene/PreloadLayer.h"

#include "Classes/Progress/MusicManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "Classes/Scene/ScreenSupport.h"
#include "Classes/Support/GameLog.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace Zephra {

namespace {
constexpr const char* kPieceTimer = "PreloadLayer::movePiece";
} // namespace

PreloadLayer::~PreloadLayer() = default;

void PreloadLayer::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // The hook can run again when the layer re-enters; the flag prevents a second set of pictures.
    if (m_built) return;
    m_built = true;

    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre{origin.x + visible.width / 2.f, origin.y + visible.height / 2.f};

    gameLog(LML_INFO, "Logo resource : %s", kBackground);
    engine::FileUtils::getInstance()->addSearchPath("");
    if (engine::Sprite* background = engine::Sprite::create(kBackground)) {
        background->setPosition(centre);
        if (engine::Sprite* second = engine::Sprite::create(kBackground2)) {
            second->setAnchorPoint({0.f, 0.f});
            second->setPosition(0.f, 0.f);
            background->addChild(second);
        }
        addChild(background);
    }
    if (engine::Sprite* caption = engine::Sprite::create(kCaption)) {
        caption->setPosition(centre.x, centre.y + 300.f);
        addChild(caption);
    }
    if (engine::Sprite* bar = engine::Sprite::create(kBar)) {
        bar->setPosition(centre.x, origin.y + 80.f);
        addChild(bar);
        m_piece = engine::Sprite::create(kPiece);
        if (m_piece != nullptr) {
            m_piece->setAnchorPoint({0.f, 1.f});
            m_piece->setPosition(7.f, bar->getContentSize().height - 9.f);
            // The tag 1 given here is the starting step count movePiece() relies on.
            bar->addChild(m_piece, 0, 1);
            schedule([this](float dt) { movePiece(dt); }, kPieceTimer, kStepSeconds);
        }
    }
    askShellForMusic();
}

void PreloadLayer::movePiece(float /*dt*/)
{
    if (m_piece == nullptr) return;
    const int tag = m_piece->getTag();
    // Tags 1 to 9 move the piece by its width plus 7; tag 10 returns it to x = 7 and tag 1. A
    // piece 20 wide goes 7, 34, 61 and so on to 250, then back to 7: ten ticks, or 4 s.
    if (tag % 10 != 0) {
        m_piece->setPositionX(m_piece->getPositionX() + m_piece->getContentSize().width + 7.f);
        m_piece->setTag(tag + 1);
    } else {
        m_piece->setTag(1);
        m_piece->setPositionX(7.f);
    }
}

void PreloadLayer::askShellForMusic()
{
    bool open = false;
    if (!askShellIsOpenMusic(&open)) return;
    // Both answers switch sound off until the title screen applies the answer.
    MusicManager* music = shareMusicManager();
    music->setBackgroundFlag(false);
    music->setEffectMusicFlag(false);
    gameLog(LML_INFO, open ? "==========isOpenM == true============" : "==========isOpenM == JNI_FALSE============");
}

void PreloadLayer::updateProgress(const std::string& /*description*/)
{
    ++m_descriptions;
}

} // namespace Zephra
