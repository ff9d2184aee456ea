/*
 * Runs a card flip in which one card pays. A tap enters onChooseOne, turnCard swaps the item for a
 * sprite and runs a timed action sequence, and reveal, called halfway through, draws the face and
 * pays the gold. The first sequence ends in showReward, whose button calls nextCard; later
 * sequences call nextCard themselves until no card is left. turnCard reads m_firstFlip while
 * building a sequence, and reveal clears it afterwards. Turned cards and drawn faces are tracked
 * in separate arrays.
 */
#include "Classes/Scene/Layer_PassStage/OpenCardLayer.h"

#include "Classes/Progress/Hero.h"
#include "Classes/Scene/ScreenSupport.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/Actions.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/base/Random.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"

namespace Zephra {

namespace {

// The first three entries must stay 100, 200 and 300 in this order: reveal pays (index + 1) * 100
// and does not parse the text.
const std::array<std::string, OpenCardLayer::kCardCount> kFaces = {"100", "200", "300", "45000", "25000", "19400"};

OpenCardLayer::RandomSource& randomSource()
{
    static OpenCardLayer::RandomSource source;
    return source;
}

// Goes by the index, not the amount: 0 and 1 share a picture, 2 and 3 (300 and 45000) the next, 4
// and 5 the last.
const char* facePicture(int index)
{
    if (index <= 1) return "jinbixiao.png";
    if (index <= 3) return "jinbizhong.png";
    return "jinbida.png";
}

} // namespace

// Passing an empty function brings back the engine's generator, as drawRandom tests the source
// before calling it.
void OpenCardLayer::setRandomSource(RandomSource source)
{
    randomSource() = std::move(source);
}

const std::string& OpenCardLayer::faceValue(int index)
{
    return kFaces[static_cast<std::size_t>(index)];
}

OpenCardLayer::OpenCardLayer() : m_faces(kFaces) {}

OpenCardLayer::~OpenCardLayer()
{
    for (engine::MenuItemImage*& card : m_cards) releaseMember(card);
    releaseMember(close);
}

long OpenCardLayer::drawRandom() const
{
    const RandomSource& source = randomSource();
    return source ? source() : engine::lrand48();
}

engine::MenuCallback OpenCardLayer::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    for (int i = 1; i <= kCardCount; ++i) {
        if (target == this && name == "choose" + std::to_string(i) + "_1") {
            return [this](engine::Ref* sender) { onChooseOne(sender); };
        }
    }
    ENGINE_UI_BIND_SELECTOR(target, name, "close1", onBack);
    return {};
}

bool OpenCardLayer::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    for (int i = 0; i < kCardCount; ++i) {
        const std::string member = "choose" + std::to_string(i + 1);
        if (target == this && name == member) {
            return engine::bindMember<engine::MenuItemImage>(node, m_cards[static_cast<std::size_t>(i)],
                                                             member.c_str(), __FILE__, __func__, __LINE__);
        }
    }
    ENGINE_UI_BIND_MEMBER(target, name, node, "close", engine::MenuItemImage, close);
    return false;
}

void OpenCardLayer::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/) {}

void OpenCardLayer::onChooseOne(engine::Ref* sender)
{
    // One flip sequence at a time: taps during the turns are ignored.
    if (m_flipping) return;
    auto* card = dynamic_cast<engine::MenuItemImage*>(sender);
    if (card == nullptr) return;
    // Not cleared again: nextCard turns the other cards by calling turnCard directly, past the
    // check above.
    m_flipping = true;
    turnCard(card);
}

void OpenCardLayer::turnCard(engine::MenuItemImage* card)
{
    card->setVisible(false);
    m_cardSprite = engine::Sprite::createWithFileOrFrame(kCardBack);
    if (m_cardSprite == nullptr) return;
    // The card items sit in a menu at the dialog's origin.
    m_cardSprite->setPosition(card->getPosition());
    addChild(m_cardSprite);
    m_turned.push_back(m_cardSprite);

    const float d = m_firstFlip ? 0.2f : 0.1f;
    // The sprite turns from 0 to 90 degrees, edge-on, where reveal can change the picture unseen,
    // then from -90 by another -90 to -180, so it ends seen from behind.
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::OrbitCamera::create(d, 1.f, 0.f, 0.f, 90.f, 0.f, 0.f),
        engine::CallFunc::create([this] { reveal(); }),
        engine::OrbitCamera::create(d, 1.f, 0.f, -90.f, -90.f, 0.f, 0.f),
    };
    // Decided now, while m_firstFlip still has its old value; reveal clears it once the sequence
    // is running.
    if (m_firstFlip) {
        steps.push_back(engine::DelayTime::create(1.f));
        steps.push_back(engine::CallFunc::create([this] { showReward(); }));
    } else {
        steps.push_back(engine::CallFunc::create([this] { nextCard(); }));
    }
    m_cardSprite->runAction(engine::Sequence::create(steps));

    // Marked before the sequence reaches nextCard, which would otherwise pick this card again.
    for (int i = 0; i < kCardCount; ++i) {
        if (m_cards[static_cast<std::size_t>(i)] == card) m_cardTurned[static_cast<std::size_t>(i)] = 1;
    }
}

void OpenCardLayer::reveal()
{
    int index = 0;
    for (;;) {
        if (m_firstFlip) {
            index = static_cast<int>(drawRandom() % 3);
        } else {
            index = static_cast<int>(drawRandom() % kCardCount);
        }
        // A taken face leads to another draw: with 0 and 4 taken, a draw of 10 gives 10 % 6 = 4
        // and is repeated, while 9 gives 3 and is kept.
        if (m_valueDrawn[static_cast<std::size_t>(index)] == 0) break;
        bool undrawnLeft = false;
        for (int drawn : m_valueDrawn) undrawnLeft = undrawnLeft || drawn == 0;
        // With no face left the loop could not end, so index 1 is the fallback; the check below
        // then skips payment and marking.
        if (!undrawnLeft) {
            index = 1;
            break;
        }
    }
    if (m_valueDrawn[static_cast<std::size_t>(index)] == 0) {
        // Index 0 pays 100, 1 pays 200 and 2 pays 300. This must run before m_firstFlip is cleared
        // below.
        if (m_firstFlip) CHero::getSingleton().AddInt(HeroProperty::Gold, (index + 1) * 100);
        m_valueDrawn[static_cast<std::size_t>(index)] = 1;
        m_firstFlip = false;
        gameLog(LML_INFO, "OpenCardLayer: card shows value index %d", index);
    }
    m_drawnIndex = index;
    m_drawnOrder.push_back(index);

    if (m_cardSprite == nullptr) return;
    m_cardSprite->setTexture(facePicture(index));
    const engine::Size size = m_cardSprite->getContentSize();
    engine::Label* value = engine::Label::create(m_faces[static_cast<std::size_t>(index)], "Helvetica", 18.f);
    value->setColor({255, 255, 0});
    value->setPosition(size.width / 2.f, 25.f);
    m_cardSprite->addChild(value);
    // Mirrors the sprite together with its label, so that both read the right way round once the
    // turn ends at -180 degrees.
    m_cardSprite->setScaleX(-1.f);
}

void OpenCardLayer::showReward()
{
    for (engine::MenuItemImage* card : m_cards) {
        if (card != nullptr) card->setEnabled(false);
    }
    if (close != nullptr) close->setEnabled(false);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre = engine::Director::getInstance()->getVisibleOrigin() +
                                engine::Vec2(visible.width / 2.f, visible.height / 2.f);
    m_mask = engine::Sprite::createWithFileOrFrame("zhezhao.png");
    if (m_mask != nullptr) {
        m_mask->setPosition(centre);
        m_mask->setColor({90, 90, 90});
        addChild(m_mask, kPanelZOrder);
    }
    m_confirmPanel = engine::Sprite::createWithFileOrFrame("guanqia-jiemian3.png");
    if (m_confirmPanel == nullptr) return;
    m_confirmPanel->setPosition(centre);
    addChild(m_confirmPanel, kPanelZOrder);
    const engine::Size panel = m_confirmPanel->getContentSize();
    // m_drawnIndex still holds the first card's face, since no other card turns before the button
    // is pressed.
    engine::Label* text = engine::Label::create(
        "恭喜你获得了" + m_faces[static_cast<std::size_t>(m_drawnIndex)] + "金币", "Helvetica", 20.f);
    text->setPosition(panel.width / 2.f, panel.height / 2.f);
    m_confirmPanel->addChild(text);
    engine::MenuItemImage* confirm = engine::MenuItemImage::create("quedingh.png", "quedingh.png");
    if (confirm != nullptr) {
        confirm->setCallback([this](engine::Ref*) { nextCard(); });
        engine::Menu* menu = engine::Menu::create({confirm});
        menu->setPosition(panel.width / 2.f, 0.f);
        confirm->setPosition(0.f, 0.f);
        m_confirmPanel->addChild(menu);
    }
}

void OpenCardLayer::nextCard()
{
    if (m_confirmPanel != nullptr && m_confirmPanel->isVisible()) {
        m_confirmPanel->setVisible(false);
        if (close != nullptr) close->setEnabled(true);
    }
    if (m_mask != nullptr) m_mask->setVisible(false);
    for (int i = 0; i < kCardCount; ++i) {
        // Lowest index first: if the card at index 2 was tapped, the rest turn in the order 0, 1,
        // 3, 4, 5. When all are turned the loop runs out and the chain ends.
        if (m_cardTurned[static_cast<std::size_t>(i)] == 0) {
            if (m_cards[static_cast<std::size_t>(i)] != nullptr) turnCard(m_cards[static_cast<std::size_t>(i)]);
            return;
        }
    }
}

void OpenCardLayer::onBack(engine::Ref* /*sender*/)
{
    setVisible(false);
    switchScreen(GL_CHOOSE_STAGE);
}

} // namespace Zephra
