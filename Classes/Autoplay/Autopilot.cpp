#include "Classes/Autoplay/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "Classes/CreatureForVW/CollisionSprite.h"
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
constexpr float kHomeY = 150.f;           // where the plane likes to fly
constexpr float kRectMargin = 24.f;       // kept from the control rectangle's edges
constexpr float kRoom = 100.f;            // nearer an edge than this costs
constexpr int kBombCooldown = 120;        // frames (3 s)
constexpr int kLowHpPercent = 50;
constexpr int kDirections = 16;
// Look-ahead in frames; a threat passing now counts 1 + kSoonWeight times
// one passing at the horizon.
constexpr float kHorizon = 28.f;
constexpr float kSoonWeight = 5.f;
const engine::Vec2 kFingerHome(240.f, 420.f);   // where the finger goes down: no button there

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
    // A drop is worth a detour only where nothing threatens.
    bool haveDrop = false;
    engine::Vec2 drop;
    if (help != nullptr && danger(here) < 0.05f) {
        float nearest = 0.f;
        for (CollisionSprite* item : help->getDropItems()) {
            const engine::Vec2 p = item->getPosition();
            if (p.y < minY || p.y > screenTop * 0.75f || p.x < minX || p.x > maxX) continue;
            const float d = here.distance(p);
            if (!haveDrop || d < nearest) {
                haveDrop = true;
                nearest = d;
                drop = p;
            }
        }
    }

    auto score = [&](const engine::Vec2& c, float& dangerOut) {
        dangerOut = danger(c);
        float s = dangerOut * 300.f;
        // Room to dodge: the edges and corners of the control rectangle trap.
        const float edge = std::min(c.x - control.getMinX(), control.getMaxX() - c.x);
        s += std::max(0.f, kRoom - edge) * 0.05f;
        s += std::max(0.f, kRoom - (c.y - control.getMinY())) * 0.05f;
        if (haveDrop) {
            s += c.distance(drop) * 0.08f;
        } else {
            if (haveTarget) s += std::fabs(c.x - target.x) * 0.06f;
            s += std::fabs(c.y - kHomeY) * 0.02f;
        }
        return s;
    };
    engine::Vec2 best(std::clamp(here.x, minX, maxX), std::clamp(here.y, minY, maxY));
    float bestDanger = 0.f;
    float bestScore = score(best, bestDanger);
    for (float length : {kStep, kStep * 0.4f}) {
        for (int i = 0; i < kDirections; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kDirections;
            const engine::Vec2 c(std::clamp(here.x + std::cos(a) * length, minX, maxX),
                                 std::clamp(here.y + std::sin(a) * length, minY, maxY));
            float d = 0.f;
            const float s = score(c, d);
            if (s < bestScore) {
                bestScore = s;
                bestDanger = d;
                best = c;
            }
        }
    }

    Plan plan;
    plan.to = best;
    plan.danger = bestDanger;
    plan.cornered = bestDanger > 1.f;
    plan.hurt = sight.hpPercent < kLowHpPercent && danger(here) > 0.3f;
    return plan;
}

void Autopilot::collectThreats(const GameLayerHelp* help, const engine::Vec2& plane, unsigned long frame)
{
    m_threats.clear();
    if (help == nullptr) return;
    auto add = [&](const GameLayerHelp::UnitList& units, float share) {
        for (CollisionSprite* unit : units) {
            if (!unit->isActive()) continue;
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
            m_threats.push_back(Threat{p, v, radiusOf(*unit, share)});
        }
    };
    add(help->getMonsterBullets(), 0.4f);
    add(help->getMonsters(), 0.4f);
    if (frame % 64 == 0) {
        for (auto it = m_seen.begin(); it != m_seen.end();) {
            it = it->second.frame + 1 < frame ? m_seen.erase(it) : std::next(it);
        }
    }
}

float Autopilot::danger(const engine::Vec2& at) const
{
    // Each threat sweeps a segment over the look-ahead; what counts is how
    // near it passes each part of the plane, and how soon. (Sampling a few
    // moments instead lets a fast bullet jump over the plane unseen.)
    float total = 0.f;
    for (const Threat& t : m_threats) {
        const engine::Vec2 sweep = t.velocity * kHorizon;
        const float outer = kPlaneReach + t.radius + kSoftEdge;
        // The whole sweep far from the plane: nothing to look at closer.
        const engine::Vec2 mid = t.position + sweep * 0.5f;
        const float half = sweep.length() * 0.5f + outer;
        if (std::fabs(at.x - mid.x) > half || std::fabs(at.y - mid.y) > half) continue;
        const float sweep2 = sweep.x * sweep.x + sweep.y * sweep.y;
        float worst = 0.f;
        for (const Probe& probe : kPlaneProbes) {
            const engine::Vec2 part(at.x + probe.x, at.y + probe.y);
            const engine::Vec2 rel = part - t.position;
            float u = sweep2 > 1e-6f ? (rel.x * sweep.x + rel.y * sweep.y) / sweep2 : 0.f;
            u = std::clamp(u, 0.f, 1.f);
            const engine::Vec2 closest = t.position + sweep * u;
            const float dx = part.x - closest.x, dy = part.y - closest.y;
            const float reach = t.radius + probe.radius;
            const float soft = reach + kSoftEdge;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= soft * soft) continue;
            const float d = std::sqrt(d2);
            const float soon = 1.f + kSoonWeight * (1.f - u);
            worst = std::max(worst, soon * (d < reach ? 1.f : 0.15f * (1.f - (d - reach) / kSoftEdge)));
        }
        total += worst;
    }
    return total;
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
