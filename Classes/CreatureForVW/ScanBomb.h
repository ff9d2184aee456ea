#pragma once
// ScanBomb: two bomb bars that sweep the bomb rectangle sideways: from its
// centre out to both edges over ScanBombTime (ease-out, rate 3), back again
// over ScanBombTime, then gone. Not a unit: the bomb track owns it. stop()
// removes both bars (with cleanup, so no pending move-end reaches a deleted
// scan); deleting the scan stops it. The parent is used only by start() and
// is not retained; the bars are, until stop().
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}

namespace Zephra {

class BombSprite;

class ScanBomb : public engine::Ref {
public:
    ScanBomb(engine::Node* parent, int bombId);
    ~ScanBomb() override;

    void setPower(int power) { m_power = power; }
    void start();
    void stop();

    BombSprite* getFirstBar() const { return m_first.get(); }
    BombSprite* getSecondBar() const { return m_second.get(); }

private:
    void moveEnd(BombSprite* bar);

    engine::Node* m_parent;
    int m_bombId;
    int m_power = 0;
    engine::RefPtr<BombSprite> m_first;
    engine::RefPtr<BombSprite> m_second;
};

} // namespace Zephra
