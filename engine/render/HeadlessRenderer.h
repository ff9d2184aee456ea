#pragma once
// The GL renderer on a headless EGL context (Mesa's surfaceless platform), drawing
// into an offscreen framebuffer that can be read back at any time. Needs no
// display; on these machines it runs on llvmpipe. Each frame ends with a
// finished flush, as a window's swap ends it, so long runs stay flat in memory.
#include <memory>

#include "engine/render/GlRenderer.h"

namespace engine {

namespace detail {
// Holds the EGL display and context; a base of HeadlessRenderer so that it is
// created before and destroyed after the GL renderer that uses it.
class EglSurfaceless {
protected:
    EglSurfaceless();
    ~EglSurfaceless();
    EglSurfaceless(const EglSurfaceless&) = delete;
    EglSurfaceless& operator=(const EglSurfaceless&) = delete;
    bool contextReady() const { return m_context != nullptr; }

private:
    void* m_display = nullptr;
    void* m_context = nullptr;
};
} // namespace detail

class HeadlessRenderer : private detail::EglSurfaceless, public GlRenderer {
public:
    // nullptr (logged) when no headless GLES2 context can be made.
    static std::unique_ptr<HeadlessRenderer> create(int pixelWidth = 480, int pixelHeight = 800);
    ~HeadlessRenderer() override;

private:
    HeadlessRenderer() = default;
};

} // namespace engine
