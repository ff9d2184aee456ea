#pragma once
// What the content's files offer: pictures, sprite sheets and their frames,
// collision shapes, particle files, sounds. Sheets are read by the engine's
// sprite-frame cache (pictures are decoded, never uploaded, so no GL context
// is needed); shape files with the property-list reader.
//
// Data rows name art in many columns; the checks ask for it with require(),
// and resolve() answers every request once all sheets are known, because a
// model may name a frame of a sheet that another table loads. A broken sheet
// or shape file is reported once, on the file itself.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/validator/Problem.h"

namespace zvalidate {

enum class ArtUse {
    Picture,     // a picture file
    Model,       // a picture file, a sprite frame, or ".plist" frames
    Animation,   // ".plist" whose frames are <base>_1.png, <base>_2.png, ...
    Particle,    // a particle file
    BulletFrame, // a frame of a sheet whose texture is the bullet picture
    DropFrame,   // a frame of a sheet whose texture is the drop picture
    Sound,       // a sound file
    Shape,       // a shape name of the shape cache
    AnyFile,     // any file found through the search paths
};

class ArtIndex {
public:
    struct Sheet {
        bool exists = false;
        bool usable = false;
        std::string texture;
        std::vector<std::string> frames;
    };

    explicit ArtIndex(ProblemList& problems) : m_problems(problems) {}

    void setBulletPicture(const std::string& name) { m_bulletPicture = name; }
    void setDropPicture(const std::string& name) { m_dropPicture = name; }

    // Reads a sheet once; problems of a broken sheet are reported on it.
    const Sheet& sheet(const std::string& file);
    // Reads a shape file once and adds its bodies to the shape names.
    void addShapeFile(const std::string& file);
    bool hasShape(const std::string& name) const { return m_shapes.count(name) != 0; }
    bool fileExists(const std::string& name) const;
    // The first sheet that holds the frame, or "".
    std::string sheetOfFrame(const std::string& frame) const;

    void require(ArtUse use, const std::string& name, const std::string& file, const std::string& where,
                 const std::string& what);
    // Reads every sheet the requests name, then reports each failed request
    // and frames that two sheets share.
    void resolve();

    // Sheets read without fault.
    std::size_t sheetCount() const
    {
        std::size_t n = 0;
        for (const auto& s : m_sheets) n += s.second.usable ? 1 : 0;
        return n;
    }
    std::size_t shapeCount() const { return m_shapes.size(); }
    std::size_t frameCount() const { return m_frameSheet.size(); }

private:
    struct Request {
        ArtUse use;
        std::string name, file, where, what;
    };
    std::string check(const Request& request);
    std::string animationProblem(const std::string& plist);
    std::string particleProblem(const std::string& file);
    std::string framePictureProblem(const std::string& frame, const std::string& picture, const char* label);

    ProblemList& m_problems;
    std::string m_bulletPicture = "zidan.png";
    std::string m_dropPicture = "Drop_wupin.png";
    std::map<std::string, Sheet> m_sheets;
    std::map<std::string, std::string> m_frameSheet; // frame -> first sheet
    std::set<std::string> m_shapeFiles;
    std::set<std::string> m_shapes;
    std::map<std::string, std::string> m_particles; // file -> problem ("" = fine)
    std::vector<Request> m_requests;
};

// "a/b/X.plist" -> "X".
std::string plistBase(const std::string& file);
bool endsWith(const std::string& text, const std::string& tail);

} // namespace zvalidate
