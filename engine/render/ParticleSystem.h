#pragma once
// Particle systems read from particle files (property lists; the format is in
// docs/particles.md). Nothing in the game sets emitter parameters from code: the
// file decides everything, the node is positioned, scaled, tagged and removed like
// any other.
//
// - Anchor (0.5, 0.5) and an empty content size, so the emitter sits exactly at its
//   position whatever the anchor.
// - Emission starts when the node enters a running scene. A finite emitter
//   ("duration" >= 0) stops emitting after its duration; with
//   "autoRemoveOnFinish" it removes itself from its parent once its last particle
//   has died.
// - Position types: "free" particles stay where they were born in the world when
//   the emitter moves; "relative" ones follow the emitter's parent; "grouped" ones
//   move with the emitter itself.
// - Random numbers come from engine::random01, so seeded runs repeat exactly.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class ValueMap;

struct ParticleConfig {
    enum class Mode { Gravity, Radius };
    enum class PositionType { Free, Relative, Grouped };

    Mode mode = Mode::Gravity;
    PositionType positionType = PositionType::Free;
    std::string textureFile;     // "" = a built-in soft dot
    int maxParticles = 100;
    float duration = -1.f;       // < 0: for ever
    float emissionRate = -1.f;   // per second; < 0: maxParticles / lifespan
    float lifespan = 1.f, lifespanVariance = 0.f;
    float angle = 90.f, angleVariance = 0.f;   // degrees, counter-clockwise from +x
    Vec2 positionVariance;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    float startSize = 16.f, startSizeVariance = 0.f;
    float endSize = -1.f, endSizeVariance = 0.f; // endSize < 0: keep the start size
    float startSpin = 0.f, startSpinVariance = 0.f, endSpin = 0.f, endSpinVariance = 0.f;
    // gravity mode
    Vec2 gravity;
    float speed = 50.f, speedVariance = 0.f;
    float radialAcceleration = 0.f, radialAccelerationVariance = 0.f;
    float tangentialAcceleration = 0.f, tangentialAccelerationVariance = 0.f;
    // radius mode
    float startRadius = 0.f, startRadiusVariance = 0.f, endRadius = 0.f, endRadiusVariance = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVariance = 0.f;
    bool additive = false;
    bool autoRemoveOnFinish = false;

    // Reads a parsed particle file; false with `error` set ("key: cause") on an
    // unknown key, a wrong type or an out-of-range value.
    bool fromValueMap(const ValueMap& map, std::string& error);
};

class ParticleSystem : public Node {
public:
    // nullptr (logged with the file name and cause) when the file is bad.
    static ParticleSystem* create(const std::string& particleFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    using Node::init;
    bool init(const std::string& particleFile);
    bool init(const ParticleConfig& config);

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const AffineTransform& nodeToWorld) override;
    void visit(Renderer& r, const AffineTransform& parentToWorld, bool parentDirty) override;

    void stopSystem();       // no new particles; the living ones finish
    void resetSystem();      // start over
    bool isActive() const { return m_active; }
    std::size_t getParticleCount() const { return m_particles.size(); }
    const ParticleConfig& getConfig() const { return m_config; }
    void setAutoRemoveOnFinish(bool on) { m_config.autoRemoveOnFinish = on; }
    void setBlendFunc(const BlendFunc& b) { m_blend = b; }

private:
    struct Particle {
        Vec2 pos;         // in the space of the position type
        Vec2 startPos;    // emitter place at birth (gravity radial direction origin)
        Vec2 dir;
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius; // radius mode
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
    };
    void emit(std::size_t count);
    Vec2 emitterPlace() const;

    ParticleConfig m_config;
    RefPtr<Texture2D> m_texture;
    BlendFunc m_blend;
    std::vector<Particle> m_particles;
    bool m_active = true;
    float m_elapsed = 0.f;
    float m_emitCounter = 0.f;
    AffineTransform m_parentToWorld;
};

} // namespace engine
