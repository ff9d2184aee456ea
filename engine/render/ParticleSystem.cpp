/*
 * Loads a particle effect from a property list, then emits, moves and draws its particles. A
 * ParticleConfig is filled and checked key by key, copied into the node by init, and read from
 * then on by emit, update and draw. emit turns start and end values into a starting value plus a
 * rate per second, so that update can simply add rate times dt. Positions are stored in the space
 * emitterPlace picks, and draw has to use the transform of that same space.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/formats/PlistReader.h"
#include "engine/formats/Value.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Maps a random number from 0..1 to -1..1, so that a variance spreads to both sides of its base
// value.
float rand11() { return random01() * 2.f - 1.f; }

bool isNumber(const Value& v) { return v.getType() == Value::Type::Integer || v.getType() == Value::Type::Real; }

// A soft white dot for files without a texture.
Texture2D* defaultParticleTexture()
{
    // The dot is built once and shared by later systems through this cache key.
    static const char* kKey = "/particles/default-dot";
    TextureCache& cache = TextureCache::getInstance();
    if (Texture2D* t = cache.getTextureForKey(kKey)) return t;
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Pixel centres are mapped to -1..1: column 0 lands at -0.96875, columns 15 and 16 at
            // -0.03125 and 0.03125, which keeps the dot symmetrical.
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2.f - 1.f;
            const float dy = (static_cast<float>(y) + 0.5f) / n * 2.f - 1.f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.f - d, 0.f, 1.f);
            uint8_t* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // Squaring softens the edge: half way out the alpha is 0.25, stored as 63.
            p[3] = static_cast<uint8_t>(a * a * 255.f);
        }
    }
    auto* t = new Texture2D();
    t->initWithPixels(std::move(px), n, n);
    cache.addTexture(kKey, t);
    t->release();
    return t;
}

} // namespace

// Looks each key up in a table of setters that check the value's type before storing it. Keys that
// are absent leave their fields as they were. The first unknown key or bad value ends the read
// with an error naming it, and fields set before that stay changed, so a config that failed should
// be discarded.
bool ParticleConfig::fromValueMap(const ValueMap& map, std::string& error)
{
    using Setter = std::function<bool(const Value&)>;
    // Each helper returns a setter that refers to the field itself, so the table must not outlive
    // this call.
    auto num = [](float& field) {
        return Setter([&field](const Value& v) {
            if (!isNumber(v)) return false;
            field = v.asFloat();
            return true;
        });
    };
    auto vec = [](Vec2& field) {
        return Setter([&field](const Value& v) {
            return v.getType() == Value::Type::String && parsePointString(v.asString().c_str(), field);
        });
    };
    auto color = [](Color4F& field) {
        return Setter([&field](const Value& v) {
            // The four numbers are parsed into a local array first, so a malformed list leaves the
            // colour untouched.
            float c[4];
            if (v.getType() != Value::Type::String || !parseNumberList(v.asString(), c, 4)) return false;
            field = {c[0], c[1], c[2], c[3]};
            return true;
        });
    };
    auto flag = [](bool& field) {
        return Setter([&field](const Value& v) {
            if (v.getType() != Value::Type::Bool) return false;
            field = v.asBool();
            return true;
        });
    };
    // The count is read as a float because the file may hold an integer or a real; it is checked
    // and converted after the loop.
    float maxParticlesF = static_cast<float>(maxParticles);
    const std::map<std::string, Setter> setters = {
        {"emitterMode", [this](const Value& v) {
             const std::string s = v.asString();
             if (v.getType() != Value::Type::String || (s != "gravity" && s != "radius")) return false;
             mode = s == "gravity" ? Mode::Gravity : Mode::Radius;
             return true;
         }},
        {"positionType", [this](const Value& v) {
             const std::string s = v.asString();
             if (v.getType() != Value::Type::String) return false;
             if (s == "free") positionType = PositionType::Free;
             else if (s == "relative") positionType = PositionType::Relative;
             else if (s == "grouped") positionType = PositionType::Grouped;
             else return false;
             return true;
         }},
        {"texture", [this](const Value& v) {
             if (v.getType() != Value::Type::String) return false;
             textureFile = v.asString();
             return true;
         }},
        {"maxParticles", num(maxParticlesF)},
        {"duration", num(duration)},
        {"emissionRate", num(emissionRate)},
        {"lifespan", num(lifespan)}, {"lifespanVariance", num(lifespanVariance)},
        {"angle", num(angle)}, {"angleVariance", num(angleVariance)},
        {"positionVariance", vec(positionVariance)},
        {"startColor", color(startColor)}, {"startColorVariance", color(startColorVariance)},
        {"endColor", color(endColor)}, {"endColorVariance", color(endColorVariance)},
        {"startSize", num(startSize)}, {"startSizeVariance", num(startSizeVariance)},
        {"endSize", num(endSize)}, {"endSizeVariance", num(endSizeVariance)},
        {"startSpin", num(startSpin)}, {"startSpinVariance", num(startSpinVariance)},
        {"endSpin", num(endSpin)}, {"endSpinVariance", num(endSpinVariance)},
        {"gravity", vec(gravity)},
        {"speed", num(speed)}, {"speedVariance", num(speedVariance)},
        {"radialAcceleration", num(radialAcceleration)},
        {"radialAccelerationVariance", num(radialAccelerationVariance)},
        {"tangentialAcceleration", num(tangentialAcceleration)},
        {"tangentialAccelerationVariance", num(tangentialAccelerationVariance)},
        {"startRadius", num(startRadius)}, {"startRadiusVariance", num(startRadiusVariance)},
        {"endRadius", num(endRadius)}, {"endRadiusVariance", num(endRadiusVariance)},
        {"rotatePerSecond", num(rotatePerSecond)}, {"rotatePerSecondVariance", num(rotatePerSecondVariance)},
        {"blendAdditive", flag(additive)},
        {"autoRemoveOnFinish", flag(autoRemoveOnFinish)},
    };
    for (const auto& kv : map) {
        auto it = setters.find(kv.first);
        if (it == setters.end()) {
            error = kv.first + ": unknown key";
            return false;
        }
        if (!it->second(kv.second)) {
            error = kv.first + ": wrong type or value";
            return false;
        }
    }
    // The range is tested before the fraction is cut off, so 0.5 and 10000.5 are refused while 2.9
    // becomes 2.
    if (maxParticlesF < 1.f || maxParticlesF > 10000.f) {
        error = "maxParticles: must be 1 to 10000";
        return false;
    }
    maxParticles = static_cast<int>(maxParticlesF);
    // update divides by the lifespan when it derives the emission rate.
    if (lifespan <= 0.f) {
        error = "lifespan: must be positive";
        return false;
    }
    return true;
}

ParticleSystem* ParticleSystem::create(const std::string& particleFile)
{
    return createAutoreleased<ParticleSystem>(particleFile);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config)
{
    return createAutoreleased<ParticleSystem>(config);
}

bool ParticleSystem::init(const std::string& particleFile)
{
    PlistReader reader;
    Value root;
    if (!reader.readFile(particleFile, &root)) {
        logAt(LogLevel::Error, "%s", reader.getError().c_str());
        return false;
    }
    ParticleConfig config;
    std::string error = "the file is not a dictionary";
    if (root.getType() != Value::Type::Map || !config.fromValueMap(root.asValueMap(), error)) {
        logAt(LogLevel::Error, "%s: %s", particleFile.c_str(), error.c_str());
        return false;
    }
    // Textures are named relative to the particle file first.
    if (!config.textureFile.empty()) {
        // For "fx/fire.plist" naming "dot.png", "fx/dot.png" is tried first. If that does not
        // load, the name stays as written and the other init tries it alone.
        const auto slash = particleFile.rfind('/');
        if (slash != std::string::npos) {
            const std::string beside = particleFile.substr(0, slash + 1) + config.textureFile;
            if (TextureCache::getInstance().getTextureForKey(beside) != nullptr ||
                TextureCache::getInstance().addImage(beside) != nullptr) {
                config.textureFile = beside;
            }
        }
    }
    return init(config);
}

// Takes the config as given: the range checks are in fromValueMap, so a config built in code has
// to respect them itself. A missing texture is no failure, as the default dot takes its place.
bool ParticleSystem::init(const ParticleConfig& config)
{
    if (!Node::init()) {
        return false;
    }
    m_config = config;
    setAnchorPoint({0.5f, 0.5f});
    Texture2D* texture = nullptr;
    if (!config.textureFile.empty()) {
        texture = TextureCache::getInstance().addImage(config.textureFile);
        if (texture == nullptr) {
            logAt(LogLevel::Warning, "particles: texture %s missing, using a plain dot", config.textureFile.c_str());
        }
    }
    m_texture = texture != nullptr ? texture : defaultParticleTexture();
    m_blend = config.additive ? BlendFunc::additive() : BlendFunc::alphaNormal();
    // emit stops at maxParticles, so reserving that many now avoids reallocation while the effect
    // runs.
    m_particles.reserve(static_cast<std::size_t>(config.maxParticles));
    return true;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem()
{
    // Only emission stops; particles already alive go on moving and fading in update until their
    // time runs out.
    m_active = false;
    m_emitCounter = 0.f;
}

void ParticleSystem::resetSystem()
{
    m_active = true;
    m_elapsed = 0.f;
    m_emitCounter = 0.f;
    m_particles.clear();
}

Vec2 ParticleSystem::emitterPlace() const
{
    // Picks the space in which particle positions are stored: world for Free, the parent's for
    // Relative, the node's own for Grouped. Free and Relative particles therefore stay behind when
    // the emitter moves, while Grouped ones move with it.
    switch (m_config.positionType) {
    case ParticleConfig::PositionType::Free: return getNodeToWorldTransform().apply({0.f, 0.f});
    case ParticleConfig::PositionType::Relative: return getPosition();
    case ParticleConfig::PositionType::Grouped: break;
    }
    return {0.f, 0.f};
}

// Adds up to count particles and drops the surplus once maxParticles are alive; the dropped ones
// are not made up later.
void ParticleSystem::emit(std::size_t count)
{
    const ParticleConfig& c = m_config;
    const Vec2 origin = emitterPlace();
    for (std::size_t i = 0; i < count && m_particles.size() < static_cast<std::size_t>(c.maxParticles); ++i) {
        Particle p{};
        // The floor keeps a large variance from giving a zero or negative life, which the rates
        // below divide by.
        p.timeToLive = std::max(0.01f, c.lifespan + c.lifespanVariance * rand11());
        p.startPos = origin;
        p.pos = origin + Vec2(c.positionVariance.x * rand11(), c.positionVariance.y * rand11());
        auto channel = [](float s, float sv) { return std::clamp(s + sv * rand11(), 0.f, 1.f); };
        p.color = {channel(c.startColor.r, c.startColorVariance.r), channel(c.startColor.g, c.startColorVariance.g),
                   channel(c.startColor.b, c.startColorVariance.b), channel(c.startColor.a, c.startColorVariance.a)};
        const Color4F end{channel(c.endColor.r, c.endColorVariance.r), channel(c.endColor.g, c.endColorVariance.g),
                          channel(c.endColor.b, c.endColorVariance.b), channel(c.endColor.a, c.endColorVariance.a)};
        const float life = p.timeToLive;
        // Rates are per second: alpha going from 1 to 0 over a life of 2 seconds gives -0.5.
        p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                        (end.a - p.color.a) / life};
        p.size = std::max(0.f, c.startSize + c.startSizeVariance * rand11());
        // A negative end size means the particle keeps its starting size, so the rate becomes 0.
        const float endSize = c.endSize < 0.f ? p.size : std::max(0.f, c.endSize + c.endSizeVariance * rand11());
        p.deltaSize = (endSize - p.size) / life;
        p.rotation = c.startSpin + c.startSpinVariance * rand11();
        p.deltaRotation = (c.endSpin + c.endSpinVariance * rand11() - p.rotation) / life;
        const float a = degreesToRadians(c.angle + c.angleVariance * rand11());
        if (c.mode == ParticleConfig::Mode::Gravity) {
            const float speed = c.speed + c.speedVariance * rand11();
            // Angles run anticlockwise from the positive x axis: 90 degrees at speed 100 gives a
            // velocity of about (0, 100).
            p.dir = {std::cos(a) * speed, std::sin(a) * speed};
            p.radialAccel = c.radialAcceleration + c.radialAccelerationVariance * rand11();
            p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelerationVariance * rand11();
        } else {
            p.radius = c.startRadius + c.startRadiusVariance * rand11();
            const float endRadius = c.endRadius + c.endRadiusVariance * rand11();
            p.deltaRadius = (endRadius - p.radius) / life;
            p.angle = a;
            // The stored rate is in radians per second, whatever the field's name says, because
            // update adds it to p.angle.
            p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVariance * rand11());
            // In radius mode the place on the circle replaces the position set above, so
            // positionVariance has no effect here.
            p.pos = origin + Vec2(std::cos(a) * p.radius, std::sin(a) * p.radius);
        }
        m_particles.push_back(p);
    }
}

void ParticleSystem::update(float dt)
{
    const ParticleConfig& c = m_config;
    if (m_active) {
        // A negative rate means one that keeps the system full: 100 particles living 2 seconds
        // need 50 per second.
        const float rate = c.emissionRate >= 0.f ? c.emissionRate : static_cast<float>(c.maxParticles) / c.lifespan;
        if (rate > 0.f) {
            m_emitCounter += dt;
            const float interval = 1.f / rate;
            std::size_t due = 0;
            // Time left over is carried to the next frame, so the rate does not depend on the
            // frame rate: at 50 per second, a dt of 0.05 emits 2 and keeps 0.01.
            while (m_emitCounter > interval) {
                m_emitCounter -= interval;
                ++due;
            }
            emit(due);
        }
        m_elapsed += dt;
        // Emission has already run for this frame, so the frame that reaches the duration still
        // emits. A negative duration never ends.
        if (c.duration >= 0.f && m_elapsed >= c.duration) {
            stopSystem();
        }
    }
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last particle fills the gap, which is cheap but does not keep the order. The
            // index stays put because the particle moved here has not been updated yet.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (c.mode == ParticleConfig::Mode::Gravity) {
            Vec2 radial = p.pos - p.startPos;
            // A particle still at its starting point has no outward direction, so radial and
            // tangential acceleration are zero and only gravity acts.
            radial = radial.length() > 0.f ? radial.normalized() : Vec2();
            const Vec2 tangential(-radial.y, radial.x);
            const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            // The velocity is updated before the position, so this frame's acceleration already
            // counts in the move.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is worked out afresh from angle and radius, so no error builds up in
            // it.
            p.pos = p.startPos + Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // This has to stay the last step, since removal may release the final reference to this node.
    if (!m_active && m_particles.empty() && c.autoRemoveOnFinish && getParent() != nullptr) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::visit(Renderer& r, const AffineTransform& parentToWorld, bool parentDirty)
{
    // draw receives only the node's own transform, so the parent's is kept here for Relative
    // particles before Node::visit runs.
    m_parentToWorld = parentToWorld;
    Node::visit(r, parentToWorld, parentDirty);
}

void ParticleSystem::draw(Renderer& r, const AffineTransform& nodeToWorld)
{
    if (m_particles.empty()) return;
    // Grouped particles use the node's transform as it is; Free ones are already in world space
    // and need none.
    AffineTransform toWorld = nodeToWorld;
    if (m_config.positionType == ParticleConfig::PositionType::Free) toWorld = AffineTransform::identity();
    if (m_config.positionType == ParticleConfig::PositionType::Relative) toWorld = m_parentToWorld;
    // Particle sizes follow the emitter's scale in every mode.
    const float scale = std::sqrt(std::fabs(nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c));
    const float opacity = getDisplayedOpacity() / 255.f;
    std::vector<Quad> quads;
    quads.reserve(m_particles.size());
    for (const Particle& p : m_particles) {
        const Vec2 centre = toWorld.apply(p.pos);
        // The scale is the square root of the transform's area factor: an emitter scaled 2 by 8
        // gives 16 and so 4, unaffected by rotation or mirroring.
        const float half = p.size * scale / 2.f;
        // The sign is flipped so that a positive rotation turns the particle clockwise with y
        // pointing up.
        const float rad = -degreesToRadians(p.rotation);
        const float cr = std::cos(rad) * half;
        const float sr = std::sin(rad) * half;
        auto b = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f); };
        // Node opacity scales only the alpha; clamping also catches channels that the last step
        // took slightly outside 0..1.
        const Color4B col(b(p.color.r), b(p.color.g), b(p.color.b), b(p.color.a * opacity));
        Quad q;
        // The corners are the rotated half diagonals around the centre; at rotation 0, sr is 0 and
        // this one is half a size left and down. The second texture coordinate is 1 at the bottom
        // because image rows start at the top.
        q.bl = {centre.x - cr + sr, centre.y - sr - cr, 0.f, 1.f, col};
        q.br = {centre.x + cr + sr, centre.y + sr - cr, 1.f, 1.f, col};
        q.tl = {centre.x - cr - sr, centre.y - sr + cr, 0.f, 0.f, col};
        q.tr = {centre.x + cr - sr, centre.y + sr + cr, 1.f, 0.f, col};
        quads.push_back(q);
    }
    // All particles go out in one call with one texture and blend function, so they can share a
    // batch.
    r.drawQuads(m_texture.get(), m_blend, quads.data(), quads.size());
}

} // namespace engine
