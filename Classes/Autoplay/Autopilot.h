#pragma once
// Autopilot: a bot that plays the battle as a player would, with one finger.
//
// Each frame, before the frame runs, decide() looks at what is on the screen
// and answers the touches a player would make in that frame (design units,
// whole numbers, inside the window), for the caller to queue on the director
// like any touch. It never moves the plane itself: a move is a finger
// delta, which the battle turns into a plane move (times the operator
// volume) only when the plane stays inside the control rectangle — the bot
// aims inside that rectangle so its moves are taken.
//
// What it does, in this order:
//   - a guide step, a tip or the steering guide on the screen: tap the centre
//     of its highlight (after a short look, like a player reading it); the
//     boss challenge's continue screen: tap "continue";
//   - in a battle with a plane (once it has flown in): try 65 courses (stay,
//     or a short step or one of three dashes in one of 16 directions, then
//     hold) and score each by the danger met on it (how near and how soon
//     the enemy bullets and bodies pass the plane over the next 0.7 s, by
//     their speed over the last frame) and by where it ends: the edges of the
//     control rectangle, height on the screen, the distance from under the
//     most worthwhile enemy, and — only where it is safe — the nearest drop
//     low on the screen; steer the finger along the first frame of the best
//     course, and choose again next frame. Gun-change drops are left alone (a
//     gun drawn at random is most often weaker than the plane's own);
//   - when nowhere near is safe, or hit points are low with danger close: tap
//     the HUD's bomb (or, without bombs, the black hole), at most every 3 s.
//   Reviving needs nothing: the HUD revives the plane while a life is left.
// It draws no random numbers and reads no clock: the same battle gives the
// same touches.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/InputScript.h"

namespace engine {
class Node;
} // namespace engine

namespace Zephra {

class GameLayer;
class GameLayerHelp;

class Autopilot {
public:
    // Frames a guide or tip is looked at before it is tapped.
    static constexpr int kReadFrames = 20;
    // Frames a new plane flies in on its own before it takes the finger.
    static constexpr int kEntryFrames = 48;

    // The touches of this frame (kinds TouchDown / TouchMove / TouchUp,
    // stamped `frame`).
    std::vector<engine::ScriptEvent> decide(unsigned long frame);

    // What the bot sees of a battle, and what it makes of it: the spot to
    // steer to this frame, the danger there, whether it is cornered (nowhere
    // near is safe) or hurt with danger close. look() keeps the threats'
    // last positions (their speed next frame); decide() calls it.
    struct Sight {
        engine::Vec2 plane;
        int hpPercent = 100;
        engine::Rect control;
        float screenTop = 800.f;
        const GameLayerHelp* help = nullptr;
    };
    struct Plan {
        engine::Vec2 to;
        float danger = 0.f;
        bool cornered = false;
        bool hurt = false;
    };
    Plan look(const Sight& sight, unsigned long frame);

    // Where the finger is (valid while isFingerDown()).
    bool isFingerDown() const { return m_down; }
    engine::Vec2 getFinger() const { return m_finger; }

private:
    struct Seen {
        engine::Vec2 position;
        unsigned long frame = 0;
    };
    struct Threat {
        engine::Vec2 position;
        engine::Vec2 velocity;   // per frame
        float radius = 0.f;
        float weight = 1.f;      // what touching it costs, in hits
        engine::Vec2 low, high;  // the box it can touch over the look-ahead
    };
    // A course the plane could fly: its first frame's spot, the danger met on
    // it (peril: the part that can hurt, gun changes left out), and when the
    // first sure hit on it comes (frames; a large number when none).
    struct Course {
        engine::Vec2 first;
        float danger = 0.f;
        float peril = 0.f;
        float hitAt = 1e9f;
    };

    bool answerGuide(engine::Node* scene, unsigned long frame, std::vector<engine::ScriptEvent>& out);
    void fly(GameLayer& layer, unsigned long frame, std::vector<engine::ScriptEvent>& out);
    void collectThreats(const GameLayerHelp* help, const engine::Vec2& plane, unsigned long frame);
    // The course from `from` to `to` over `frames`, then holding there; its
    // danger is summed only until it passes `limit`.
    Course course(const engine::Vec2& from, const engine::Vec2& to, float frames, float limit) const;
    void tap(const engine::Vec2& at, unsigned long frame, std::vector<engine::ScriptEvent>& out);
    void lift(unsigned long frame, std::vector<engine::ScriptEvent>& out);
    void push(engine::ScriptEvent::Kind kind, const engine::Vec2& at, unsigned long frame,
              std::vector<engine::ScriptEvent>& out);

    bool m_down = false;
    engine::Vec2 m_finger;
    int m_guideSeen = 0;                 // frames the current guide has been shown
    unsigned long m_lastBomb = 0;
    bool m_bombed = false;
    unsigned long m_lastTap = 0;
    std::uint64_t m_plane = 0;           // serial of the plane being flown
    unsigned long m_planeSince = 0;
    std::unordered_map<std::uint64_t, Seen> m_seen;   // by unit serial
    std::vector<Threat> m_threats;
    std::vector<std::uint64_t> m_gone;
};

} // namespace Zephra
