#include "engine/render/HeadlessRenderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include "engine/base/Log.h"

namespace engine {

namespace detail {

EglSurfaceless::EglSurfaceless()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        logAt(LogLevel::Error, "headless: eglGetPlatformDisplayEXT is missing");
        return;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        logAt(LogLevel::Error, "headless: no surfaceless EGL display (0x%x)", eglGetError());
        return;
    }
    m_display = display;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, count > 0 ? config : nullptr, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        logAt(LogLevel::Error, "headless: cannot make a GLES2 context current (0x%x)", eglGetError());
        if (context != EGL_NO_CONTEXT) {
            eglDestroyContext(display, context);
        }
        return;
    }
    m_context = context;
}

EglSurfaceless::~EglSurfaceless()
{
    if (m_context != nullptr) {
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
    }
    // The display is left initialised: Mesa shares it per process and tests make
    // many renderers one after another.
}

} // namespace detail

HeadlessRenderer::~HeadlessRenderer() = default;

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::create(int pixelWidth, int pixelHeight)
{
    std::unique_ptr<HeadlessRenderer> r(new HeadlessRenderer());
    if (!r->contextReady() || !r->initGl(pixelWidth, pixelHeight, true)) {
        return nullptr;
    }
    // With no swap to end a frame, the driver would keep every frame's
    // commands queued (and their memory) until a read-back. Waiting for the
    // frame, as a swap does, keeps the memory flat and costs no time overall.
    r->setPresentHook([] { glFinish(); });
    return r;
}

} // namespace engine
