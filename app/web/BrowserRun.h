#pragma once
// The game in a browser page: the window is the page's canvas, the frame loop
// is the browser's animation callback (one game frame per callback), and the
// page's script (web/zephra-page.js) sees the run through window.zephra.
//
// - Without a seed, script, --frames or --autoplay the game runs on the real
//   clock, like the desktop window. With any of them every frame advances a
//   manual clock by exactly the frame interval, like a headless run, so frame
//   N shows what `zephra --headless --frames N --screenshot` shows.
// - Frames keep to the game's frame interval (40 a second), as in the desktop
//   window; the page's "unpaced" runs one frame per animation callback (tests).
// - --frames N stops the stepping after frame N (the canvas keeps showing it);
//   with --autoplay the stepping stops once the battle ended, as headless.
// - The save is stored between frames on the main thread (no threads in the
//   page); after every stored group the page writes the data folder back to
//   IndexedDB.
// - The canvas keeps the 480 x 800 shape: the largest such box in the window,
//   centred (letterboxed), resized with the window.
// - Escape (as on the desktop) and the page's back gesture are the back key;
//   mouse and the first finger are the touch.
#include "app/desktop/GameScript.h"
#include "app/desktop/Options.h"

namespace zephra {

// Where the page mounts the IndexedDB-backed data folder.
constexpr const char* kBrowserDataDir = "/zephra-data";
// Where the packed resources are.
constexpr const char* kBrowserResourceDir = "/resources";

// Starts the game and hands the frame loop to the browser; returns at once
// (the runtime stays alive). False when the page cannot show the game (no
// WebGL context); the reason is reported to the page.
bool startBrowserRun(const Options& options, const GameScript& script);

// Tells the page that the run cannot start (window.zephra.error) and shows
// the text on it.
void reportToPage(const std::string& error);

} // namespace zephra
