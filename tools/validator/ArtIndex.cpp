/*
 * Checks that the art named in collected requests exists and can be used. require() queues
 * requests, and resolve() answers them in one go after loading the sheets they name, turning each
 * failed check into an entry in m_problems. Sheets and particle files are read on first need and
 * remembered. A frame is found only once its sheet has been loaded; shape files come in separately
 * through addShapeFile().
 */
#include "tools/validator/ArtIndex.h"

#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/formats/PlistReader.h"
#include "engine/formats/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"

namespace zvalidate {

namespace {

std::string baseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Runs fn with the engine's error lines collected; returns the last one.
template <typename Fn>
std::string lastErrorOf(Fn fn)
{
    std::string last;
    engine::setLogSink([&last](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) last = text;
    });
    fn();
    // The sink refers to the local string, so it must be gone before the function returns. Calls
    // cannot be nested, because the inner one would clear the outer sink.
    engine::setLogSink(nullptr);
    return last;
}

bool isPointText(const engine::Value& value)
{
    engine::Vec2 point;
    return value.getType() == engine::Value::Type::String && engine::parsePointString(value.asString().c_str(), point);
}

} // namespace

// 'ui/boom.plist' and 'boom.plist' both give 'boom', the stem from which animationProblem() builds
// the first frame name.
std::string plistBase(const std::string& file)
{
    std::string base = baseName(file);
    const std::size_t dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

bool endsWith(const std::string& text, const std::string& tail)
{
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool ArtIndex::fileExists(const std::string& name) const
{
    return !name.empty() && engine::FileUtils::getInstance()->isFileExist(name);
}

// Loads a sheet on first use and returns the stored entry afterwards. A missing file is left for
// the caller to report; one that exists but cannot be used is reported here, once, and keeps
// usable false.
const ArtIndex::Sheet& ArtIndex::sheet(const std::string& file)
{
    auto found = m_sheets.find(file);
    if (found != m_sheets.end()) return found->second;
    Sheet& s = m_sheets[file];
    s.exists = fileExists(file);
    if (!s.exists) return s;
    engine::PlistReader reader;
    engine::Value root;
    if (!reader.readFile(file, &root)) {
        m_problems.add(kind::kBadFile, file, "-", "-", reader.getError());
        return s;
    }
    if (root.getType() != engine::Value::Type::Map) {
        m_problems.add(kind::kBadFile, file, "-", "-", "the sheet is not a dictionary");
        return s;
    }
    const engine::ValueMap& dict = root.asValueMap();
    s.texture = dict.get("texture").asString();
    for (const auto& frame : dict.get("frames").asValueMap()) s.frames.push_back(frame.first);
    bool added = false;
    // The call returns just success or failure, so the reason is taken from the engine's log.
    const std::string error = lastErrorOf(
        [&] { added = engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(file); });
    if (!added) {
        m_problems.add(kind::kBadFile, file, "-", "texture",
                       error.empty() ? "the sprite sheet cannot be read" : error);
        return s;
    }
    s.usable = true;
    for (const std::string& frame : s.frames) {
        // emplace() keeps the first sheet for a name, so sheetOfFrame() goes on naming that one
        // and the later sheet gets the problem.
        auto inserted = m_frameSheet.emplace(frame, file);
        if (!inserted.second && inserted.first->second != file) {
            m_problems.add(kind::kFrame, file, frame, "-",
                           "frame also in " + inserted.first->second + " (frame names are shared by all sheets)");
        }
    }
    return s;
}

std::string ArtIndex::sheetOfFrame(const std::string& frame) const
{
    auto found = m_frameSheet.find(frame);
    return found == m_frameSheet.end() ? std::string() : found->second;
}

void ArtIndex::addShapeFile(const std::string& file)
{
    // A file is read once, however often it is added, so its problems are not doubled.
    if (!m_shapeFiles.insert(file).second) return;
    engine::PlistReader reader;
    engine::Value root;
    if (!reader.readFile(file, &root)) {
        m_problems.add(kind::kBadFile, file, "-", "-", reader.getError());
        return;
    }
    const engine::ValueMap& dict = root.asValueMap();
    const engine::ValueMap& metadata = dict.get("metadata").asValueMap();
    // A wrong format or ratio is reported without stopping, so problems in the bodies show up in
    // the same run.
    if (metadata.get("format").asInt() != 1) {
        m_problems.add(kind::kBadFile, file, "metadata", "format", "only format 1 is read");
    }
    if (std::fabs(metadata.get("ptm_ratio").asDouble() - 32.0) > 1e-9) {
        m_problems.add(kind::kBadFile, file, "metadata", "ptm_ratio",
                       "'" + metadata.get("ptm_ratio").asString() + "': every shape file uses 32");
    }
    if (dict.get("bodies").getType() != engine::Value::Type::Map) {
        m_problems.add(kind::kBadFile, file, "bodies", "-", "missing \"bodies\" dictionary");
        return;
    }
    for (const auto& body : dict.get("bodies").asValueMap()) {
        const engine::ValueMap& b = body.second.asValueMap();
        auto bad = [&](const std::string& key, const std::string& cause) {
            m_problems.add(kind::kBadFile, file, body.first, key, cause);
        };
        // Recorded before the checks, so a body with a bad fixture is still a known name.
        m_shapes.insert(body.first);
        if (!isPointText(b.get("anchorpoint"))) bad("anchorpoint", "not a point \"{x,y}\"");
        const engine::Value& fixtures = b.get("fixtures");
        if (fixtures.getType() != engine::Value::Type::Vector || fixtures.asValueVector().empty()) {
            bad("fixtures", "a body needs at least one fixture");
            continue;
        }
        for (const engine::Value& fixture : fixtures.asValueVector()) {
            const engine::ValueMap& f = fixture.asValueMap();
            const std::string type = f.get("fixture_type").asString();
            if (type == "POLYGON") {
                const engine::Value& polygons = f.get("polygons");
                // Once false, good stays false across the remaining polygons, so several bad
                // points or counts give a single problem for the fixture.
                bool good = polygons.getType() == engine::Value::Type::Vector && !polygons.asValueVector().empty();
                if (good) {
                    for (const engine::Value& polygon : polygons.asValueVector()) {
                        good = good && polygon.asValueVector().size() >= 3 && polygon.asValueVector().size() <= 8;
                        for (const engine::Value& point : polygon.asValueVector()) good = good && isPointText(point);
                    }
                }
                if (!good) bad("polygons", "polygons need 3 to 8 points \"{x,y}\" each");
            } else if (type == "CIRCLE") {
                const engine::ValueMap& circle = f.get("circle").asValueMap();
                // Written as a negated comparison, which makes a NaN radius fail too.
                if (!(circle.get("radius").asDouble() > 0) || !isPointText(circle.get("position"))) {
                    bad("circle", "a circle needs a radius above 0 and a position \"{x,y}\"");
                }
            } else {
                bad("fixture_type", "'" + type + "' is neither POLYGON nor CIRCLE");
            }
        }
    }
}

// Nothing is looked up here, so a request may be made before the sheet that satisfies it is
// loaded.
void ArtIndex::require(ArtUse use, const std::string& name, const std::string& file, const std::string& where,
                       const std::string& what)
{
    m_requests.push_back(Request{use, name, file, where, what});
}

void ArtIndex::resolve()
{
    // Sheets first: models and frames may come from any of them.
    for (const Request& r : m_requests) {
        if ((r.use == ArtUse::Animation || r.use == ArtUse::Model) && endsWith(r.name, ".plist")) sheet(r.name);
    }
    for (const Request& r : m_requests) {
        const std::string cause = check(r);
        if (cause.empty()) continue;
        // The kind follows from the use, or else from the word 'frame' in the cause: 'boom.plist
        // has no frame boom_1.png' is a frame problem, while a missing animation file is a missing
        // file. Rewording a message in check() or its helpers can therefore change the kind.
        const char* kindName = kind::kMissingFile;
        if (r.use == ArtUse::Shape) kindName = kind::kShape;
        else if (r.use == ArtUse::BulletFrame || r.use == ArtUse::DropFrame) kindName = kind::kFrame;
        else if (cause.find("frame") != std::string::npos) kindName = kind::kFrame;
        m_problems.add(kindName, r.file, r.where, r.what, cause);
    }
    // Emptied so that a second resolve() does not report the same requests again.
    m_requests.clear();
}

// Returns the cause of failure, or an empty string when the request is met; resolve() relies on
// that.
std::string ArtIndex::check(const Request& r)
{
    const std::string q = "'" + r.name + "'";
    switch (r.use) {
    case ArtUse::Picture:
        return fileExists(r.name) ? "" : "picture " + q + " does not exist";
    case ArtUse::AnyFile:
        return fileExists(r.name) ? "" : "file " + q + " does not exist";
    case ArtUse::Sound:
        return fileExists(r.name) ? "" : "sound " + q + " does not exist";
    case ArtUse::Shape:
        return hasShape(r.name) ? "" : "shape " + q + " is in no shape file";
    case ArtUse::Animation:
        return animationProblem(r.name);
    case ArtUse::Particle:
        return particleProblem(r.name);
    case ArtUse::Model:
        // A model may be an animation sheet, a picture file or a single frame of a loaded sheet,
        // tried in that order.
        if (endsWith(r.name, ".plist")) return animationProblem(r.name);
        if (fileExists(r.name) || !sheetOfFrame(r.name).empty()) return "";
        return q + " is neither a picture nor a sprite frame";
    case ArtUse::BulletFrame:
        return framePictureProblem(r.name, m_bulletPicture, "bullet");
    case ArtUse::DropFrame:
        return framePictureProblem(r.name, m_dropPicture, "drop");
    }
    return "";
}

std::string ArtIndex::animationProblem(const std::string& plist)
{
    if (!endsWith(plist, ".plist")) return "'" + plist + "' is not a \".plist\" animation";
    const Sheet& s = sheet(plist);
    if (!s.exists) return "animation '" + plist + "' does not exist";
    if (!s.usable) return ""; // reported on the sheet
    // For 'ui/boom.plist' the sheet must hold 'boom_1.png'; later frames are not checked.
    const std::string first = plistBase(plist) + "_1.png";
    for (const std::string& frame : s.frames) {
        if (frame == first) return "";
    }
    return plist + " has no frame " + first;
}

// The answer is cached as text, empty for success, so each request for a bad file gets the same
// cause without another read.
std::string ArtIndex::particleProblem(const std::string& file)
{
    auto known = m_particles.find(file);
    if (known != m_particles.end()) return known->second;
    std::string& result = m_particles[file];
    if (!fileExists(file)) return result = "particle file '" + file + "' does not exist";
    engine::PlistReader reader;
    engine::Value root;
    if (!reader.readFile(file, &root)) return result = reader.getError();
    engine::ParticleConfig config;
    // Preset for a root that is no map, where fromValueMap() is not called to fill it.
    std::string error = "the file is not a dictionary";
    if (root.getType() != engine::Value::Type::Map || !config.fromValueMap(root.asValueMap(), error)) {
        return result = file + ": " + error;
    }
    // The texture is looked up by its own name first, then beside the particle file:
    // 'fx/smoke.plist' with 'puff.png' tries 'fx/puff.png'. Without a directory both names would
    // be the same, so the second lookup is left out.
    if (!config.textureFile.empty() && !fileExists(config.textureFile)) {
        const std::size_t slash = file.rfind('/');
        const std::string beside = slash == std::string::npos ? "" : file.substr(0, slash + 1) + config.textureFile;
        if (beside.empty() || !fileExists(beside)) {
            return result = file + ": texture '" + config.textureFile + "' does not exist";
        }
    }
    return result;
}

std::string ArtIndex::framePictureProblem(const std::string& frame, const std::string& picture, const char* label)
{
    const std::string sheetFile = sheetOfFrame(frame);
    if (sheetFile.empty()) return std::string(label) + " frame '" + frame + "' is in no sprite sheet";
    // The entry already exists, because sheet() stores it before registering its frames.
    // Directories are ignored: 'a/shots.png' matches 'b/shots.png'.
    if (baseName(m_sheets[sheetFile].texture) != baseName(picture)) {
        return std::string(label) + " frame '" + frame + "' comes from " + sheetFile + ", whose texture is not " +
               picture;
    }
    return "";
}

} // namespace zvalidate
