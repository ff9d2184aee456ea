#pragma once
// The check groups of the validator. They share one Validation: the content
// read so far, the art index and the problem list. Order matters only in
// that tables are read after the configuration files (the display record
// names the bullet and drop pictures) and art requests are resolved last.
#include <map>
#include <string>
#include <vector>

#include "tools/validator/ArtIndex.h"
#include "tools/validator/Content.h"
#include "tools/validator/Problem.h"

namespace zvalidate {

// What a map's checks leave for later checks.
struct MapFacts {
    bool read = false;
    double height = 0;
    std::vector<int> bossTeams; // teams of the points marked ShowHp
};

struct Validation {
    std::string root;           // absolute resource folder
    ProblemList& problems;
    Content content;
    ArtIndex art;
    std::vector<std::string> searchPaths; // from res/Resource.cfg, root last
    std::map<std::string, MapFacts> maps; // by map file
    int uiFiles = 0;
    int sounds = 0;

    explicit Validation(ProblemList& list) : problems(list), art(list) {}
};

// res/Resource.cfg (sets the search paths), res/update.xml, res/Display.cfg,
// PreResource.cfg (shape files and preloaded sheets), base names shared by
// two search folders.
void checkConfigFiles(Validation& v);
// Every id, file, frame, shape and sound a table row names.
void checkReferences(Validation& v);
// The stage maps of GameLv and WorldBoss, and the boss-challenge rows.
void checkMaps(Validation& v);
// Ids, rows, files and prompts the code relies on.
void checkFixedIds(Validation& v);

} // namespace zvalidate
