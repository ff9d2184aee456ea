#pragma once
// Colour over time (Node::setColor).
//
// TintTo goes from the node's colour when it starts to the given colour,
// rounding each channel to whole steps; its reverse tints back to the colour
// the original started from (StartMemo.h).
//
// TintBy adds whole-number deltas to each channel of the start colour with
// byte arithmetic: channels wrap modulo 256 rather than clamp. That keeps
// "tint by, then its reverse" an exact round trip from any colour — the hurt
// flash relies on it; a clamped channel would leave a white sprite tinted
// for good after the reverse. TintBy's reverse is the negated delta.
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/actions/ToAction.h"
#include "engine/base/Color.h"

namespace engine {

class TintTo : public ToAction<Color3B> {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color) { return initTo(duration, color); }

    TintTo* clone() const override;
    TintTo* reverse() const override;
    void update(float t) override;

protected:
    Color3B read(const Node* target) const override;
};

class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t m_dr = 0, m_dg = 0, m_db = 0;
    Color3B m_from;
};

} // namespace engine
