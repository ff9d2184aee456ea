#pragma once
// The gallery itself: every scene in turn, as PNG pictures (headless) or in a
// window (a click or 4 s for the next, Esc to quit).
#include <string>

namespace gallery {

// One "NN-name.png" per scene in dir (and a transition caught half-way);
// 0, or 1 when a picture could not be saved.
int runGalleryHeadless(const std::string& dir);
int runGalleryWindow();

} // namespace gallery
