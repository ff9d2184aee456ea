/*
 * Counts generations apart from the live one, so endContext's zero does not restart the numbering.
 */
#include "engine/render/GlState.h"

namespace engine::gl {

namespace {
unsigned g_counter = 0;
unsigned g_live = 0;
} // namespace

unsigned liveGeneration() { return g_live; }

unsigned beginContext()
{
    g_live = ++g_counter;
    return g_live;
}

void endContext() { g_live = 0; }

} // namespace engine::gl
