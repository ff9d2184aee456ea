#pragma once
// Bookkeeping of the live GL context so that objects holding GL names (textures)
// know whether their names are still valid. One GL renderer is live at a time;
// every new context gets a new generation, which invalidates every older name.
namespace engine::gl {

// 0 when no GL context is live.
unsigned liveGeneration();
// Called by the GL renderer when it creates (returns the new generation) and
// destroys its context.
unsigned beginContext();
void endContext();

} // namespace engine::gl
