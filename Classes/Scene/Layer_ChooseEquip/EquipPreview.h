#pragma once
// One live preview plane on an equipment screen: a plane body with its
// attachments, its main gun and the gun's bullet, firing in the preview
// window. The screen owns the EquipPreview; the plane itself belongs to the
// preview-plane manager and goes when the preview is destroyed (or replaced).
//
// The stage: a clipping node over the preview window (the file's
// "mLimiteRect", else the standard window) at z-order 128 on the screen; the
// plane and the bullets it fires live in it. Every frame the screen steps
// the plane and culls what left the window. Pausing stops the whole stage,
// bullets included, and the stepping.
#include <functional>
#include <vector>

#include "Classes/Config/EquipLoader.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
} // namespace engine

namespace Zephra {

class GamePlaneWrapper;
class IGamePlaneWrapper;
struct planePackegingCfg;

struct PreviewAttachment {
    int equipId;
    EquipType type;
};

class EquipPreview {
public:
    EquipPreview() = default;
    ~EquipPreview();
    EquipPreview(const EquipPreview&) = delete;
    EquipPreview& operator=(const EquipPreview&) = delete;

    // Replaces the preview with a plane of the body; attachments with id 0
    // are skipped, a gun id or bullet below 1 is not loaded. False (and no
    // preview) when the plane cannot be made.
    bool build(int bodyEquipId, const std::vector<PreviewAttachment>& attachments, int gunId, int mainGunBullet);
    void destroy();

    bool exists() const { return m_wrapper != nullptr; }
    // The plane node (nullptr without a preview); the screen adds it.
    engine::Node* getNode() const;
    void playSkill(int skillId);
    void playSuperPlane();
    void stopSuperPlane();
    // Steps everything on the stage (the plane, the bullets it fired) and
    // culls what left the window, unless paused.
    void update(float dt);

    // Adds the plane to the screen's stage at the place and anchor of
    // `planeView`; after a swipe to the right it slides in from x 640, to the
    // left from x −160, in 0.5 s.
    void place(engine::Node* screen, engine::Node* limitRect, engine::Node* planeView, int swipe);
    // The same at a fixed place, anchored at its centre, without a slide.
    void placeAt(engine::Node* screen, const engine::Vec2& at);
    // After a swipe: the plane leaves (right: to x −160, left: to the
    // screen width + 160) in 0.5 s, then `then` runs (at once without one).
    void leave(int swipe, std::function<void()> then);
    // On `host`, tagged: wait 2 s, super gun, wait 4 s, back to the gun; again.
    void runSuperLoop(engine::Node* host, int tag);
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

    // The screen's stage, made on first use.
    static engine::Node* stageOf(engine::Node* screen, engine::Node* limitRect);
    // The battle units' shared rectangles and bomb scale set to the window.
    static void applyWindow();
    // The main-gun bullet of gun number n on the plane row; 0 without one.
    static int mainGunBulletOf(const planePackegingCfg& row, int gunNumber);

    static constexpr int kStageTag = 346;
    static constexpr int kStageZOrder = 128;

private:
    void cull();
    GamePlaneWrapper* plane() const;

    IGamePlaneWrapper* m_wrapper = nullptr;   // the manager's
    engine::Node* m_stage = nullptr;          // the screen's child, not retained
    bool m_paused = false;
};

} // namespace Zephra
