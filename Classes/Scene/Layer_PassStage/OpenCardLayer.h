#pragma once
// The card flip after a won stage ("Reward.ccbi"): six face-down cards.
//
// The first card tapped turns (0.2 s each half), shows 100, 200 or 300 and
// pays exactly that in gold; after 1 s a panel repeats the amount, and its
// button turns the other five cards one after another by themselves (0.1 s
// each half), each showing one of the faces not drawn yet (45000, 25000 and
// 19400 among them); those pay nothing. Every face shows exactly once.
//
// Taps on cards are ignored from the first tap on, so a flip sequence never
// runs twice (one payment, one panel, every label on its own card). "close"
// (also the back key) leaves for the stage selection in every state except
// while the panel is up.
//
// Draws come from one generator: the engine's shared one (seeded by --seed
// in headless runs, from the clock in a window) unless a test installs
// another with setRandomSource.
#include <array>
#include <functional>
#include <string>

#include "Classes/Scene/BaseLayer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItem.h"

namespace Zephra {

class OpenCardLayer : public CModalBaseLayer<OpenCardLayer>,
                      public engine::UiSelectorResolver,
                      public engine::UiMemberAssigner,
                      public engine::UiNodeLoadedListener {
public:
    static constexpr int kCardCount = 6;
    static constexpr int kPanelZOrder = 10001;
    static constexpr const char* kCardBack = "guoguanjiangli-jiemian4.png";

    // Whole numbers, uniform in [0, 2^31).
    using RandomSource = std::function<long()>;
    static void setRandomSource(RandomSource source);

    ENGINE_CREATE_FUNC(OpenCardLayer)
    OpenCardLayer();
    ~OpenCardLayer() override;
    bool init() override { return engine::Layer::init(); }

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    void onChooseOne(engine::Ref* sender);
    void onBack(engine::Ref* sender);

    const std::array<engine::MenuItemImage*, kCardCount>& getCards() const { return m_cards; }
    engine::MenuItemImage* getClose() const { return close; }
    // The turned cards' sprites, in the order they were turned.
    const std::vector<engine::Sprite*>& getTurnedSprites() const { return m_turned; }
    // Face value index shown by each turned sprite, in the same order.
    const std::vector<int>& getDrawnOrder() const { return m_drawnOrder; }
    engine::Node* getConfirmPanel() const { return m_confirmPanel; }
    static const std::string& faceValue(int index);

private:
    void turnCard(engine::MenuItemImage* card);
    void reveal();
    void showReward();
    void nextCard();
    long drawRandom() const;

    std::array<std::string, kCardCount> m_faces;
    bool m_firstFlip = true;
    std::array<int, kCardCount> m_valueDrawn{};
    std::array<int, kCardCount> m_cardTurned{};
    int m_drawnIndex = 0;
    engine::Sprite* m_cardSprite = nullptr;     // child
    engine::Sprite* m_confirmPanel = nullptr;   // child
    engine::Sprite* m_mask = nullptr;           // child
    bool m_flipping = false;

    std::array<engine::MenuItemImage*, kCardCount> m_cards{};
    engine::MenuItemImage* close = nullptr;
    std::vector<engine::Sprite*> m_turned;   // children
    std::vector<int> m_drawnOrder;
};

ZEPHRA_SCREEN_LOADER(OpenCardLayerLoader, OpenCardLayer);

} // namespace Zephra
