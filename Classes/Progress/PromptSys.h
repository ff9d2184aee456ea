#pragma once
// CPromptSys: the game's short messages (module 8 of the prompt texts) as a
// toast near the bottom of the running scene — framed label, two seconds,
// then a one-second fade — and reward texts on a banner that pops up and
// shrinks away.
//
// - A new toast while one shows replaces the text and restarts the two
//   seconds. The toast sprite is built once (CPromptSpritCache) and reused;
//   a toast still attached to an earlier scene is moved to the running one.
// - The toast is centred on the screen; a text wider than its frame is
//   shrunk to fit inside it.
// - Without a running scene the text is still taken (and reported by
//   getLastText), nothing is shown.
// - Type 0: white text; 1 and 2: red; any other keeps the label's colour.
#include <string>

#include "Classes/Support/TPLSingleton.h"
#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"

namespace Zephra {

enum EPromptType : int {
    EPT_Plain = 0,
    EPT_Warning = 1,
    EPT_Error = 2,
};

class CPromptSys : public TPLSingleton<CPromptSys>, public engine::Ref {
public:
    static constexpr unsigned char kGameModule = 8;
    static constexpr int kToastZOrder = 10;
    static constexpr float kToastMargin = 8.f;   // between the text and the frame's sides
    static constexpr int kBannerZOrder = 2000;

    CPromptSys() = default;
    ~CPromptSys() override;

    void prompt(EPromptType type, unsigned short id);
    void prompt(EPromptType type, const char* text);
    // Parent may be null: the running scene.
    void messageWithBackground(std::string text, engine::Node* parent);
    void messageWithBackground(unsigned short module, unsigned short id, engine::Node* parent);

    void showSprite();
    void hidenSprite();
    void Activate() {}
    void Deactivate() {}

    // Drops the toast (back to the cache) and any pending fade (tests, shut-down).
    void reset();

    engine::Sprite* getToastSprite() const { return m_sprite; }
    const std::string& getLastText() const { return m_lastText; }
    int getLastType() const { return m_lastType; }
    unsigned getPromptCount() const { return m_promptCount; }

private:
    void fadeOut(float dt);
    void logMissing(unsigned module, unsigned id) const;

    engine::Sprite* m_sprite = nullptr; // retained
    std::string m_lastText;
    int m_lastType = -1;
    unsigned m_promptCount = 0;
};

} // namespace Zephra
