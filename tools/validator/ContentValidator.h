#pragma once
// Validates a resource folder: loads everything the way the game does and
// checks every content rule, collecting every problem instead of stopping at
// the first (see Problem.h for the line format).
//
//   zvalidate::ContentValidator validator("build/resources");
//   if (!validator.run()) for (auto& line : validator.problems().sortedLines()) puts(line.c_str());
//
// It uses the engine's shared state (file utilities, the file listener, the
// sprite-frame and texture caches): run() replaces the resource root and the
// search paths, and empties the caches before and after.
#include <string>

#include "tools/validator/Problem.h"

namespace zvalidate {

class ContentValidator {
public:
    explicit ContentValidator(std::string root) : m_root(std::move(root)) {}

    // True when nothing is wrong.
    bool run();
    const ProblemList& problems() const { return m_problems; }
    // What was read: "32 tables, 21 maps, 14 sheets, 60 shapes, 30 sounds, 25 UI files".
    const std::string& summary() const { return m_summary; }

private:
    std::string m_root;
    ProblemList m_problems;
    std::string m_summary;
};

} // namespace zvalidate
