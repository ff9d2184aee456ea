#include "Classes/Autoplay/Autopilot.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>

#include "Classes/Config/DropItemLoader.h"
#include "Classes/CreatureForVW/CollisionSprite.h"
#include "Classes/CreatureForVW/DropSprite.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/UserCustomData.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/GameLayer/GuideLayer.h"
#include "Classes/Scene/GameLayer/RectangleLayer.h"
#include "Classes/Scene/Layer_BossChallenge/BossChallengeContinuesLayer.h"
#include "Classes/Scene/Layer_MainScene/MainSceneLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace Zephra {

namespace {

using Kind = engine::ScriptEvent::Kind;

// The plane's body as circles (offset from its centre, radius): the
// fuselage and the wings of its collision shape.
struct Probe {
    float x, y, radius;
};
constexpr Probe kPlaneProbes[] = {{0.f, -24.f, 11.f}, {0.f, 4.f, 11.f}, {0.f, 32.f, 12.f},
                                  {-28.f, -1.f, 10.f}, {28.f, -1.f, 10.f}};
constexpr float kPlaneReach = 46.f;       // a circle round every probe
constexpr float kSoftEdge = 22.f;         // keep-away margin round a threat
constexpr float kWatchRange = 300.f;      // threats farther than this are ignored
constexpr float kHomeY = 180.f;           // where the plane likes to fly
constexpr float kHighY = 420.f;           // above this, every unit costs: too near where enemies come in
constexpr float kRectMargin = 24.f;       // kept from the control rectangle's edges
constexpr float kRoom = 100.f;            // nearer an edge than this costs
constexpr int kBombCooldown = 120;        // frames (3 s)
constexpr int kLowHpPercent = 50;
constexpr int kDirections = 16;
// Look-ahead in frames; a threat passing now counts 1 + kSoonWeight times
// one passing at the horizon.
constexpr float kHorizon = 28.f;
constexpr float kSoonWeight = 5.f;
constexpr float kDangerCost = 300.f;
constexpr float kNoLimit = 1e30f;      // a sure hit now outweighs any place
// A sure hit sooner than this on the best course: nowhere near is safe.
constexpr float kCorneredFrames = 8.f;
// The plane's top speed under the bot's finger, units per frame.
constexpr float kTopSpeed = 14.f;
// The courses tried each frame: speed (units per frame) and frames of movement.
struct CourseKind {
    float speed, frames;
};
constexpr CourseKind kCourses[] = {{kTopSpeed * 0.35f, 3.f}, {kTopSpeed, 3.f}, {kTopSpeed, 10.f}, {kTopSpeed, 20.f}};
const engine::Vec2 kFingerHome(240.f, 420.f);   // where the finger goes down: no button there

constexpr int kGunChangeDrop = 6;         // DropItem type: a new main gun, drawn at random
constexpr float kGunDropWeight = 0.3f;    // a gun change touched costs this much of a hit

// A gun change swaps the plane's own gun for one drawn at random, most often a
// weaker one: the bot leaves them, as a player who knows their gun would.
bool isGunChange(const CollisionSprite& item)
{
    const auto* drop = dynamic_cast<const DropSprite*>(&item);
    return drop != nullptr && drop->getDtCfg() != nullptr && drop->getDtCfg()->type == kGunChangeDrop;
}

float radiusOf(const engine::Node& node, float share)
{
    const engine::Size size = node.getContentSize();
    return std::max(size.width * std::fabs(node.getScaleX()), size.height * std::fabs(node.getScaleY())) * share;
}

engine::Vec2 centreInWorld(const engine::Node& parent, const engine::Rect& rect)
{
    return parent.convertToWorldSpace(engine::Vec2(rect.getMidX(), rect.getMidY()));
}

engine::Vec2 rounded(const engine::Vec2& v)
{
    return engine::Vec2(std::round(v.x), std::round(v.y));
}

} // namespace

std::vector<engine::ScriptEvent> Autopilot::decide(unsigned long frame)
{
    std::vector<engine::ScriptEvent> out;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return out;
    if (answerGuide(scene, frame, out)) return out;
    GameLayer* layer = CreatureManager::shareCreatureManager()->getCurrentGameLayer();
    if (layer == nullptr || layer->getParent() != scene) {
        lift(frame, out);
        return out;
    }
    fly(*layer, frame, out);
    return out;
}

bool Autopilot::answerGuide(engine::Node* scene, unsigned long frame, std::vector<engine::ScriptEvent>& out)
{
    bool found = false;
    engine::Vec2 at;
    auto consider = [&](engine::Node* node, engine::Node* parent) {
        if (found || node == nullptr || !node->isVisible()) return;
        if (auto* next = dynamic_cast<BossChallengeContinuesLayer*>(node)) {
            // Between two boss fights: on to the next one.
            engine::MenuItem* item = next->getContinue();
            if (item == nullptr || item->getParent() == nullptr) return;
            at = centreInWorld(*item->getParent(), item->getBoundingBox());
            found = true;
        } else if (auto* guide = dynamic_cast<GuideLayer*>(node)) {
            const engine::Rect r = guide->getBrightRect();
            at = engine::Vec2(r.getMidX(), r.getMidY());
            found = true;
        } else if (auto* tip = dynamic_cast<RectangleLayer*>(node)) {
            at = centreInWorld(*parent, tip->getTouchRect());
            found = true;
        }
    };
    for (engine::Node* child : scene->getChildren()) {
        consider(child, scene);
        if (dynamic_cast<GameLayer*>(child) != nullptr) {
            consider(child->getChildByTag(GameLayer::kTagGuide), child);
        } else {
            for (engine::Node* grandchild : child->getChildren()) consider(grandchild, child);
        }
    }
    if (!found) {
        m_guideSeen = 0;
        return false;
    }
    lift(frame, out);
    // Read it first; and give a tapped guide time to go away.
    if (++m_guideSeen >= kReadFrames && frame >= m_lastTap + kReadFrames) {
        tap(at, frame, out);
        m_guideSeen = 0;
    }
    return true;
}

void Autopilot::fly(GameLayer& layer, unsigned long frame, std::vector<engine::ScriptEvent>& out)
{
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    SuperPlane* plane = layer.getMainRolePlane();
    if (plane == nullptr || creatures->IsPause()) {
        lift(frame, out);
        return;
    }
    if (plane->getSerial() != m_plane) {
        m_plane = plane->getSerial();
        m_planeSince = frame;
    }
    const engine::Vec2 here = plane->getPosition();
    if (frame < m_planeSince + kEntryFrames) {
        lift(frame, out);
        return;
    }
    Sight sight;
    sight.plane = here;
    sight.hpPercent = plane->getHpPercent();
    sight.control = creatures->getControlRect();
    sight.screenTop = engine::Director::getInstance()->getWinSize().height;
    sight.help = layer.getGameLayerHelp();
    const Plan plan = look(sight, frame);

    // Hurt with danger close: the black hole's shield; nowhere safe: a bomb
    // clears the bullets (the other one when the first is out).
    CHero& hero = CHero::getSingleton();
    if ((plan.hurt || plan.cornered) && (!m_bombed || frame >= m_lastBomb + kBombCooldown)) {
        auto* hud = dynamic_cast<MainSceneLayer*>(layer.getParent()->getChildByTag(GameLayer::kTagHud));
        const bool haveBomb = hero.GetInt(HeroProperty::Bomb) > 0;
        const bool haveShield = hero.GetInt(HeroProperty::Heidong) > 0;
        engine::Node* button = nullptr;
        if (hud != nullptr && (haveShield && (plan.hurt || !haveBomb))) {
            button = hud->getHeidongItem();
        } else if (hud != nullptr && haveBomb) {
            button = hud->getBombItem();
        }
        if (button != nullptr && button->getParent() != nullptr) {
            lift(frame, out);
            tap(centreInWorld(*button->getParent(), button->getBoundingBox()), frame, out);
            m_lastBomb = frame;
            m_bombed = true;
            return;
        }
    }

    const float volume = std::max(shareUserCustomData() ? shareUserCustomData()->getOperatorVolume() : 1.f, 0.1f);
    const engine::Vec2 move = (plan.to - here) * (1.f / volume);
    if (!m_down) {
        push(Kind::TouchDown, kFingerHome, frame, out);
    }
    engine::Vec2 next = rounded(m_finger + move);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (next.x < 4.f || next.x > win.width - 4.f || next.y < 4.f || next.y > win.height - 4.f) {
        // The finger reached the glass's edge: lift it and set it down again.
        lift(frame, out);
        push(Kind::TouchDown, kFingerHome, frame, out);
        next = rounded(m_finger + move);
    }
    if (next != m_finger) push(Kind::TouchMove, next, frame, out);
}

Autopilot::Plan Autopilot::look(const Sight& sight, unsigned long frame)
{
    const engine::Vec2 here = sight.plane;
    collectThreats(sight.help, here, frame);
    const engine::Rect& control = sight.control;
    const float minX = control.getMinX() + kRectMargin, maxX = control.getMaxX() - kRectMargin;
    const float minY = control.getMinY() + kRectMargin, maxY = control.getMaxY() - kRectMargin;

    // What to line up under: the boss, else the nearest enemy ahead on screen.
    const float screenTop = sight.screenTop;
    const GameLayerHelp* help = sight.help;
    bool haveTarget = false;
    engine::Vec2 target;
    float bestWorth = 0.f;
    if (help != nullptr) {
        for (CollisionSprite* monster : help->getMonsters()) {
            const engine::Vec2 p = monster->getPosition();
            if (!monster->isActive() || p.y > screenTop - 20.f || p.y < here.y + 40.f) continue;
            const float worth = (monster->getCollisionSpriteType() == CST_BOSS ? 10000.f : 0.f) + 1000.f - p.y -
                                0.5f * std::fabs(p.x - here.x);
            if (!haveTarget || worth > bestWorth) {
                haveTarget = true;
                bestWorth = worth;
                target = p;
            }
        }
    }
    const Course still = course(here, here, 1.f, kNoLimit);
    // A drop is worth a detour only where nothing threatens, and only low on
    // the screen: up there the next wave arrives before the plane can turn.
    bool haveDrop = false;
    engine::Vec2 drop;
    if (help != nullptr && still.peril < 0.05f) {
        float nearest = 0.f;
        for (CollisionSprite* item : help->getDropItems()) {
            const engine::Vec2 p = item->getPosition();
            if (p.y < minY || p.y > kHighY || p.x < minX || p.x > maxX || isGunChange(*item)) continue;
            const float d = here.distance(p);
            if (!haveDrop || d < nearest) {
                haveDrop = true;
                nearest = d;
                drop = p;
            }
        }
    }

    // Where a course ends: room to dodge (the edges and corners of the
    // control rectangle trap), low on the screen, under the target or at the drop.
    auto place = [&](const engine::Vec2& c) {
        float s = 0.f;
        const float edge = std::min(c.x - control.getMinX(), control.getMaxX() - c.x);
        s += std::max(0.f, kRoom - edge) * 0.05f;
        s += std::max(0.f, kRoom - (c.y - control.getMinY())) * 0.05f;
        // Up there the next wave comes in unseen: the higher, the dearer.
        const float high = std::max(0.f, c.y - kHighY);
        s += high * 0.4f + high * high * 0.01f;
        if (haveDrop) {
            s += c.distance(drop) * 0.08f;
        } else {
            if (haveTarget) s += std::fabs(c.x - target.x) * 0.06f;
            s += std::fabs(c.y - kHomeY) * 0.02f;
        }
        return s;
    };

    // Courses: stay, or move in one of the directions for a few frames (a
    // short step, a short dash, a long and a longer dash), then hold. Each is
    // scored by the threats it meets on the way and after, and where it ends;
    // the first frame of the best one is flown, and the choice is made again
    // next frame. Cheapest ends first: a course whose danger alone already
    // costs more than the best so far is given up part-way.
    struct Option {
        engine::Vec2 end;
        float frames;
        float place;
    };
    std::array<Option, std::size(kCourses) * kDirections> options;
    std::size_t count = 0;
    for (const auto& [speed, frames] : kCourses) {
        for (int i = 0; i < kDirections; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kDirections;
            const engine::Vec2 end(std::clamp(here.x + std::cos(a) * speed * frames, minX, maxX),
                                   std::clamp(here.y + std::sin(a) * speed * frames, minY, maxY));
            if (end.distance(here) < 0.5f) continue;
            options[count++] = Option{end, frames, place(end)};
        }
    }
    std::stable_sort(options.begin(), options.begin() + count,
                     [](const Option& a, const Option& b) { return a.place < b.place; });
    Course best = still;
    float bestScore = still.danger * kDangerCost + place(here);
    for (std::size_t i = 0; i < count && options[i].place < bestScore; ++i) {
        const Option& o = options[i];
        const Course c = course(here, o.end, o.frames, (bestScore - o.place) / kDangerCost);
        const float s = c.danger * kDangerCost + o.place;
        if (s < bestScore) {
            bestScore = s;
            best = c;
        }
    }

    Plan plan;
    plan.to = best.first;
    plan.danger = best.danger;
    plan.cornered = best.hitAt < kCorneredFrames;
    plan.hurt = sight.hpPercent < kLowHpPercent && still.peril > 0.3f;
    return plan;
}

void Autopilot::collectThreats(const GameLayerHelp* help, const engine::Vec2& plane, unsigned long frame)
{
    m_threats.clear();
    if (help == nullptr) return;
    auto add = [&](const GameLayerHelp::UnitList& units, float share, bool gunsOnly) {
        for (CollisionSprite* unit : units) {
            if (!unit->isActive() || (gunsOnly && !isGunChange(*unit))) continue;
            const std::uint64_t serial = unit->getSerial();
            const engine::Vec2 p = unit->getPosition();
            engine::Vec2 v;
            auto it = m_seen.find(serial);
            if (it != m_seen.end()) {
                if (it->second.frame + 1 == frame) v = p - it->second.position;
                it->second = Seen{p, frame};
            } else {
                m_seen.emplace(serial, Seen{p, frame});
            }
            if (std::fabs(p.x - plane.x) > kWatchRange || std::fabs(p.y - plane.y) > kWatchRange) continue;
            Threat t{p, v, radiusOf(*unit, share), gunsOnly ? kGunDropWeight : 1.f, {}, {}};
            // Where it can be over the look-ahead, widened by what it can touch.
            const engine::Vec2 later = p + v * kHorizon;
            const float grow = t.radius + kPlaneReach + kSoftEdge;
            t.low = engine::Vec2(std::min(p.x, later.x) - grow, std::min(p.y, later.y) - grow);
            t.high = engine::Vec2(std::max(p.x, later.x) + grow, std::max(p.y, later.y) + grow);
            m_threats.push_back(t);
        }
    };
    add(help->getMonsterBullets(), 0.4f, false);
    add(help->getMonsters(), 0.4f, false);
    add(help->getDropItems(), 0.4f, true);
    if (frame % 64 == 0) {
        for (auto it = m_seen.begin(); it != m_seen.end();) {
            it = it->second.frame + 1 < frame ? m_seen.erase(it) : std::next(it);
        }
    }
}

Autopilot::Course Autopilot::course(const engine::Vec2& from, const engine::Vec2& to, float frames, float limit) const
{
    // The plane goes from `from` to `to` at an even pace over `frames`, then
    // holds. Seen from the plane, each threat then moves along two straight
    // pieces; what counts is how near each piece passes each part of the
    // plane, and how soon. (Sampling a few moments instead lets a fast bullet
    // jump over the plane unseen.)
    Course out;
    const engine::Vec2 pace = (to - from) * (1.f / frames);
    out.first = from + pace;
    const engine::Vec2 low(std::min(from.x, to.x), std::min(from.y, to.y));
    const engine::Vec2 high(std::max(from.x, to.x), std::max(from.y, to.y));
    const float hold = std::max(0.f, kHorizon - frames);
    for (const Threat& t : m_threats) {
        if (t.high.x < low.x || t.low.x > high.x || t.high.y < low.y || t.low.y > high.y) continue;
        const engine::Vec2 moving = t.velocity - pace;           // relative speed while the plane moves
        const engine::Vec2 start = t.position - from;            // relative to the plane's centre
        const engine::Vec2 turn = start + moving * std::min(frames, kHorizon);
        float worst = 0.f;
        auto piece = [&](const engine::Vec2& p0, const engine::Vec2& w, float t0, float length) {
            if (length <= 0.f) return;
            // The whole piece far from the plane: no part of it can be touched.
            const float w2 = w.x * w.x + w.y * w.y;
            const float outer = kPlaneReach + t.radius + kSoftEdge;
            float u = w2 > 1e-6f ? std::clamp(-(p0.x * w.x + p0.y * w.y) / w2, 0.f, length) : 0.f;
            const engine::Vec2 c = p0 + w * u;
            if (c.x * c.x + c.y * c.y >= outer * outer) return;
            for (const Probe& probe : kPlaneProbes) {
                const engine::Vec2 rel(p0.x - probe.x, p0.y - probe.y);
                u = w2 > 1e-6f ? std::clamp(-(rel.x * w.x + rel.y * w.y) / w2, 0.f, length) : 0.f;
                const float dx = rel.x + w.x * u, dy = rel.y + w.y * u;
                const float reach = t.radius + probe.radius;
                const float soft = reach + kSoftEdge;
                const float d2 = dx * dx + dy * dy;
                if (d2 >= soft * soft) continue;
                const float when = t0 + u;
                const float soon = 1.f + kSoonWeight * (1.f - when / kHorizon);
                if (d2 < reach * reach) {
                    worst = std::max(worst, soon);
                    if (t.weight >= 1.f) out.hitAt = std::min(out.hitAt, when);
                } else {
                    const float d = std::sqrt(d2);
                    worst = std::max(worst, soon * 0.15f * (1.f - (d - reach) / kSoftEdge));
                }
            }
        };
        piece(start, moving, 0.f, std::min(frames, kHorizon));
        piece(turn, t.velocity, std::min(frames, kHorizon), hold);
        out.danger += worst * t.weight;
        if (t.weight >= 1.f) out.peril += worst;
        if (out.danger > limit) return out;   // worse than a course already found
    }
    return out;
}

void Autopilot::tap(const engine::Vec2& at, unsigned long frame, std::vector<engine::ScriptEvent>& out)
{
    const engine::Vec2 p = rounded(at);
    push(Kind::TouchDown, p, frame, out);
    push(Kind::TouchUp, p, frame, out);
    m_lastTap = frame;
}

void Autopilot::lift(unsigned long frame, std::vector<engine::ScriptEvent>& out)
{
    if (m_down) push(Kind::TouchUp, m_finger, frame, out);
}

void Autopilot::push(Kind kind, const engine::Vec2& at, unsigned long frame, std::vector<engine::ScriptEvent>& out)
{
    engine::ScriptEvent e;
    e.frame = frame;
    e.kind = kind;
    e.position = rounded(at);
    out.push_back(e);
    m_finger = e.position;
    m_down = kind != Kind::TouchUp;
}

} // namespace Zephra
