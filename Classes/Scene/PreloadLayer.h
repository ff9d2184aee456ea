#pragma once
// The start-up loading screen: background, caption and a progress bar whose
// moving piece steps right every 0.4 s and starts over after nine steps.
// Built when its entry transition has finished (onEnterTransitionDidFinish).
//
// Whatever the app shell answers to "isOpenMusic", music and sound effects
// are switched off here (the title screen switches them back on from the same
// answer); only the log line differs. If the shell has no such method,
// nothing is switched.
//
// updateProgress() receives every start-up description and shows none.
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

namespace Zephra {

class PreloadLayer : public engine::Layer {
public:
    static constexpr const char* kBackground = "shouye-beijingld.png";
    static constexpr const char* kBackground2 = "shouye-beijing2.png";
    static constexpr const char* kCaption = "ziyuan-wenzi.png";
    static constexpr const char* kBar = "ziyuan-loading1.png";
    static constexpr const char* kPiece = "ziyuan-loading2.png";
    static constexpr float kStepSeconds = 0.4f;

    ENGINE_CREATE_FUNC(PreloadLayer)
    ~PreloadLayer() override;

    void onEnterTransitionDidFinish() override;
    void updateProgress(const std::string& description);
    // One step of the moving piece.
    void movePiece(float dt);

    engine::Sprite* getPiece() const { return m_piece; }
    unsigned getDescriptionCount() const { return m_descriptions; }

private:
    void askShellForMusic();

    engine::Sprite* m_piece = nullptr;   // a child of the bar
    bool m_built = false;
    unsigned m_descriptions = 0;
};

} // namespace Zephra
