/*
 * Queues quads and triangles in one vertex and index stream and sends them to OpenGL ES 2 in
 * flush(). The draw methods go through bindState(), which starts a new draw call when the texture
 * or blend changes. The stencil and offscreen methods flush first, because GL applies the state in
 * force when a draw call is issued, not when its geometry was queued. initGl() has to succeed
 * before the first frame, and drawing belongs between beginFrame(), which resets the queue and the
 * GL state, and endFrame(), which closes what is still open and presents.
 */
#include "engine/render/GlRenderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <map>

#include "engine/base/Log.h"
#include "engine/render/GlState.h"
#include "engine/render/Texture2D.h"

#ifndef GL_DEPTH24_STENCIL8_OES
#define GL_DEPTH24_STENCIL8_OES 0x88F0
#endif

namespace engine {

namespace {
// u_proj holds a scale in xy and an offset in zw. With a design width of 800, x = 800 becomes 800
// * 2 / 800 - 1 = 1, the right edge, and x = 0 becomes -1.
const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_proj;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// Two variants of the one fragment shader: plain drawing, and stencil marking with
// an alpha threshold (a discard costs much on software rasterisers, so only the
// stencil pass pays for it).
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_tex, v_uv) * v_color;
}
)";

// A discarded fragment never reaches the stencil operation, so it leaves no mark. The comparison
// includes equality: threshold 0 drops fully transparent pixels and keeps all others.
const char* kThresholdFragmentShader = R"(
precision mediump float;
uniform sampler2D u_tex;
uniform float u_threshold;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    vec4 c = texture2D(u_tex, v_uv) * v_color;
    if (c.a <= u_threshold) discard;
    gl_FragColor = c;
}
)";

// Indices are 16 bits wide, and this is the largest multiple of four whose indices all fit: 16383
// quads, with 65531 as the highest index.
constexpr std::size_t kMaxVertices = 65532;

GLenum glFactor(BlendFactor f)
{
    switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    }
    return GL_ONE;
}

// A location of -1 means the program has no such uniform, as with threshold in the plain program.
struct Program {
    GLuint id = 0;
    GLint proj = -1;
    GLint tex = -1;
    GLint threshold = -1;
};

// A failed compile is logged and the shader name is still returned; the link then fails, which
// link() reports to its caller.
GLuint compile(GLenum type, const char* src)
{
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char msg[512] = {};
        glGetShaderInfoLog(s, sizeof msg, nullptr, msg);
        logAt(LogLevel::Error, "shader: %s", msg);
    }
    return s;
}
bool link(Program& p, const char* fragmentSource)
{
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    // Attribute locations take effect only at link time, so they are bound before it. Both
    // programs use the same three numbers, so the pointers set in flush() fit whichever one is
    // active.
    glBindAttribLocation(p.id, 0, "a_pos");
    glBindAttribLocation(p.id, 1, "a_uv");
    glBindAttribLocation(p.id, 2, "a_color");
    glLinkProgram(p.id);
    // GL keeps an attached shader alive until its program is deleted, so the names can be given up
    // here.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
    p.proj = glGetUniformLocation(p.id, "u_proj");
    p.tex = glGetUniformLocation(p.id, "u_tex");
    p.threshold = glGetUniformLocation(p.id, "u_threshold");
    return linked != 0;
}
} // namespace

// A framebuffer with a colour texture and a depth-stencil buffer.
struct GlRenderer::Target {
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depthStencil = 0;
    int w = 0;
    int h = 0;
    Texture2D* texture = nullptr; // wraps `color` for offscreen passes

    bool create(int width, int height, unsigned generation)
    {
        w = width;
        h = height;
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and OpenGL ES 2 samples textures whose
        // sides are not powers of two only with clamped edges, so these parameters are required
        // and not just cosmetic.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, w, h);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        // OpenGL ES 2 has no combined attachment point, so the one packed buffer is attached
        // twice, as depth and as stencil.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // When the main target is rebuilt at a new size, the same texture object is kept and wraps
        // the new GL name.
        if (texture == nullptr) {
            texture = new Texture2D();
        }
        texture->wrapGlTexture(color, generation, w, h);
        return ok;
    }

    // Deletes the GL objects but keeps the texture object, so create() can follow. It needs the
    // context that made them to be current.
    void destroy()
    {
        if (fbo != 0) glDeleteFramebuffers(1, &fbo);
        if (color != 0) glDeleteTextures(1, &color);
        if (depthStencil != 0) glDeleteRenderbuffers(1, &depthStencil);
        fbo = color = depthStencil = 0;
    }

    // Releases only the texture object; the GL names have to be deleted through destroy()
    // beforehand.
    ~Target()
    {
        if (texture != nullptr) {
            texture->release();
        }
    }
};

struct GlRenderer::Impl {
    Program plain;
    Program thresholded;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLuint white = 0;
    bool offscreen = false;
    Target main;
    // Offscreen targets by slot, made on first use and dropped when the target size changes.
    std::map<int, std::unique_ptr<Target>> passes;
    // The framebuffer that endOffscreen() goes back to: that of the main target, or 0 for the
    // window.
    GLuint boundFbo = 0;
    int activePass = -1;

    // What is queued: one vertex and index stream and the draw calls over it
    // (a run of indices with one texture and blend), sent together by flush()
    // with one upload of each buffer. Refilling a buffer the rasteriser still
    // reads makes a software driver wait for it, so one upload per flush
    // instead of one per draw call keeps its threads busy.
    struct Draw {
        GLuint texture = 0;
        BlendFunc blend;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<Draw> draws;
    GLuint batchTexture = 0;
    BlendFunc batchBlend;
    std::size_t batchStart = 0;   // first index of the open batch
    bool haveBatch = false;

    // stencil: one bit per level; inverted flags per level; writing phase.
    int stencilDepth = 0;
    // Bit 0 belongs to the outermost level; a set bit means that level draws where its stencil did
    // not mark.
    unsigned invertedMask = 0;
    bool stencilWriting = false;
    float threshold = 1.f;
};

GlRenderer::GlRenderer() : m_impl(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer()
{
    setOverlay(nullptr);
    // GL names have meaning only in the context that made them. If initGl() never ran or another
    // generation is live, deleting them could hit objects of a different context.
    if (m_generation == 0 || m_generation != gl::liveGeneration()) {
        return;
    }
    Impl& s = *m_impl;
    s.main.destroy();
    for (auto& p : s.passes) {
        p.second->destroy();
    }
    glDeleteBuffers(1, &s.vbo);
    glDeleteBuffers(1, &s.ibo);
    glDeleteTextures(1, &s.white);
    glDeleteProgram(s.plain.id);
    glDeleteProgram(s.thresholded.id);
    gl::endContext();
}

bool GlRenderer::initGl(int pixelWidth, int pixelHeight, bool offscreen)
{
    Impl& s = *m_impl;
    // Recorded before anything can fail, so the destructor also cleans up after a partial start.
    // GL ignores the names that are still 0.
    m_generation = gl::beginContext();
    m_width = pixelWidth;
    m_height = pixelHeight;
    s.offscreen = offscreen;

    if (!link(s.plain, kFragmentShader) || !link(s.thresholded, kThresholdFragmentShader)) {
        logAt(LogLevel::Error, "renderer: shader program does not link");
        return false;
    }

    glGenBuffers(1, &s.vbo);
    glGenBuffers(1, &s.ibo);
    // Untextured drawing samples this single white pixel, so the shader's product is just the
    // vertex colour and no separate program is needed.
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.white);
    glBindTexture(GL_TEXTURE_2D, s.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    if (offscreen && !s.main.create(pixelWidth, pixelHeight, m_generation)) {
        logAt(LogLevel::Error, "renderer: offscreen framebuffer %dx%d is incomplete", pixelWidth, pixelHeight);
        return false;
    }
    s.vertices.reserve(4096);
    s.indices.reserve(6144);
    s.draws.reserve(64);
    return true;
}

void GlRenderer::setTargetSize(int pixelWidth, int pixelHeight)
{
    if (pixelWidth == m_width && pixelHeight == m_height) {
        return;
    }
    m_width = pixelWidth;
    m_height = pixelHeight;
    Impl& s = *m_impl;
    if (s.offscreen) {
        s.main.destroy();
        s.main.create(pixelWidth, pixelHeight, m_generation);
    }
    // The passes have the old size. They are dropped here, and beginOffscreen() makes each one
    // again when it is next asked for.
    for (auto& p : s.passes) {
        p.second->destroy();
    }
    s.passes.clear();
}

void GlRenderer::beginFrame()
{
    Impl& s = *m_impl;
    m_stats = {};
    s.boundFbo = s.offscreen ? s.main.fbo : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, s.boundFbo);
    glViewport(0, 0, m_width, m_height);
    // The plain program comes last so that it is the one left active for normal drawing.
    for (const Program* p : {&s.thresholded, &s.plain}) {
        glUseProgram(p->id);
        glUniform4f(p->proj, 2.f / m_design.width, 2.f / m_design.height, -1.f, -1.f);
        glUniform1i(p->tex, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // glClear obeys the colour and stencil masks, so both are opened first; the stencil test
    // leaves the stencil mask at 0.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    s.haveBatch = false;
    s.draws.clear();
    s.vertices.clear();
    s.indices.clear();
    s.batchStart = 0;
    s.stencilDepth = 0;
    s.invertedMask = 0;
    s.stencilWriting = false;
    s.activePass = -1;
}

void GlRenderer::endFrame()
{
    Impl& s = *m_impl;
    // Passes and clipping levels left open are closed here, so that the overlay is drawn to the
    // main target and unclipped.
    while (s.activePass >= 0) {
        endOffscreen();
    }
    while (s.stencilDepth > 0) {
        endStencil();
    }
    // The overlay reports this frame's figures and is not counted in them.
    flush();
    m_lastStats = m_stats;
    drawOverlay();
    flush();
    // The window is read before m_present runs, while the finished frame is still in the bound
    // framebuffer. One request captures one frame.
    if (m_captureNext && !s.offscreen) {
        m_captured = readBound(m_width, m_height);
        m_capturedW = m_width;
        m_capturedH = m_height;
        m_captureNext = false;
    }
    if (m_present) {
        m_present();
    }
}

// Falls back to the white pixel for a null texture and for one that has no name in this context
// generation.
unsigned GlRenderer::textureName(const Texture2D* texture)
{
    if (texture == nullptr) {
        return m_impl->white;
    }
    const unsigned name = texture->glNameFor(m_generation);
    return name != 0 ? name : m_impl->white;
}

// Only neighbouring draws are merged, which keeps the drawing order. Textures A, A, B, A give
// three draw calls, not two.
void GlRenderer::bindState(unsigned name, const BlendFunc& blend)
{
    Impl& s = *m_impl;
    if (s.haveBatch && name == s.batchTexture && blend == s.batchBlend) {
        return;
    }
    closeBatch();
    s.batchTexture = name;
    s.batchBlend = blend;
    s.batchStart = s.indices.size();
    s.haveBatch = true;
}

// Records the indices added since batchStart as one draw. After one quad with texture A, a change
// to B records first index 0 and count 6, and the next batch starts at 6. An empty batch records
// nothing.
void GlRenderer::closeBatch()
{
    Impl& s = *m_impl;
    if (s.haveBatch && s.indices.size() > s.batchStart) {
        s.draws.push_back({s.batchTexture, s.batchBlend, s.batchStart, s.indices.size() - s.batchStart});
    }
    s.batchStart = s.indices.size();
}

void GlRenderer::drawQuads(const Texture2D* texture, const BlendFunc& blend, const Quad* quads, std::size_t count)
{
    Impl& s = *m_impl;
    bindState(textureName(texture), blend);
    for (std::size_t i = 0; i < count; ++i) {
        // flush() empties the streams but leaves the batch's texture and blend in place, so the
        // remaining quads continue the same batch from vertex 0.
        if (s.vertices.size() + 4 > kMaxVertices) {
            flush();
        }
        const auto base = static_cast<uint16_t>(s.vertices.size());
        const Quad& q = quads[i];
        s.vertices.push_back(q.bl);
        s.vertices.push_back(q.br);
        s.vertices.push_back(q.tl);
        s.vertices.push_back(q.tr);
        // Two triangles share the diagonal from br to tl. For the second quad in the stream, base
        // is 4 and the indices are 4, 5, 6 and 6, 5, 7.
        const uint16_t idx[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                 static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 1),
                                 static_cast<uint16_t>(base + 3)};
        s.indices.insert(s.indices.end(), idx, idx + 6);
    }
    m_stats.quads += static_cast<unsigned>(count);
}

void GlRenderer::drawTriangles(const Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                               std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount)
{
    Impl& s = *m_impl;
    // A triangle list is not split across flushes, so one with more vertices than a whole stream
    // can hold is not drawn.
    if (vertexCount == 0 || indexCount == 0 || vertexCount > kMaxVertices) {
        return;
    }
    bindState(textureName(texture), blend);
    if (s.vertices.size() + vertexCount > kMaxVertices) {
        flush();
    }
    // The caller's indices count from its own first vertex and are shifted to the place in the
    // shared stream: with 100 vertices queued, index 3 becomes 103. This is read after the
    // possible flush, which resets it to 0.
    const auto base = static_cast<uint16_t>(s.vertices.size());
    s.vertices.insert(s.vertices.end(), vertices, vertices + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i) {
        if (indices[i] < vertexCount) {
            s.indices.push_back(static_cast<uint16_t>(base + indices[i]));
        }
    }
    m_stats.triangles += static_cast<unsigned>(indexCount / 3);
}

// Sends the queue in order and empties it. It must run before any change of GL state that queued
// geometry should not see. The batch's texture and blend survive, so drawing can go on without
// another bindState().
void GlRenderer::flush()
{
    Impl& s = *m_impl;
    closeBatch();
    if (s.draws.empty()) {
        s.vertices.clear();
        s.indices.clear();
        s.batchStart = 0;
        return;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)), s.vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indices.size() * sizeof(uint16_t)),
                 s.indices.data(), GL_STREAM_DRAW);
    // With an array buffer bound, the last argument is a byte offset into it and not a pointer.
    // The colour bytes are normalised, so 255 arrives in the shader as 1.0.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    const Impl::Draw* previous = nullptr;
    for (const Impl::Draw& d : s.draws) {
        // The first draw of a flush sets texture and blend in any case, because other code may
        // have bound something else since the last flush.
        if (previous == nullptr || d.texture != previous->texture) glBindTexture(GL_TEXTURE_2D, d.texture);
        // Alpha accumulates as coverage (one, one-minus-source-alpha) whatever the colour
        // blend, so the window stays opaque and offscreen passes keep a usable alpha.
        if (previous == nullptr || d.blend != previous->blend) {
            glBlendFuncSeparate(glFactor(d.blend.src), glFactor(d.blend.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(d.firstIndex * sizeof(uint16_t)));
        ++m_stats.drawCalls;
        previous = &d;
    }
    s.draws.clear();
    s.vertices.clear();
    s.indices.clear();
    s.batchStart = 0;
}

// Derives the whole stencil setup from stencilDepth, stencilWriting, invertedMask and threshold.
// Callers flush before they change these fields, or queued geometry would be drawn under the new
// rules.
void GlRenderer::applyStencilState()
{
    Impl& s = *m_impl;
    if (s.stencilDepth == 0) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glUseProgram(s.plain.id);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    const unsigned bit = 1u << (s.stencilDepth - 1);
    if (s.stencilWriting) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilMask(bit);
        // Marks are written without regard to outer levels, because the later test checks the bits
        // of all levels together.
        glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        // At 1 or above the threshold is not applied: the plain program marks each pixel the
        // geometry covers, even a transparent one.
        if (s.threshold >= 1.f) {
            glUseProgram(s.plain.id);
        } else {
            glUseProgram(s.thresholded.id);
            glUniform1f(s.thresholded.threshold, s.threshold);
        }
    } else {
        // All open levels are compared at once, and an inverted level must have its bit clear.
        // With two levels and the inner one inverted, levels is 3, invertedMask is 2 and the
        // reference is 1: marked by the outer stencil, not by the inner.
        const unsigned levels = (1u << s.stencilDepth) - 1u;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(levels & ~s.invertedMask), levels);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glUseProgram(s.plain.id);
    }
}

void GlRenderer::beginStencilWrite(float alphaThreshold)
{
    flush();
    Impl& s = *m_impl;
    // The stencil buffer has 8 bits, one for each level. Deeper levels are still counted, so that
    // each endStencil() matches its own beginning.
    if (s.stencilDepth >= 8) {
        logAt(LogLevel::Warning, "renderer: clipping nested deeper than 8 levels is ignored");
        ++s.stencilDepth;
        return;
    }
    ++s.stencilDepth;
    const unsigned bit = 1u << (s.stencilDepth - 1);
    // The mask limits the clear to this level's bit. Marks of the outer levels stay, and those of
    // an earlier clipping node at the same depth go.
    glStencilMask(bit);
    glClear(GL_STENCIL_BUFFER_BIT);
    s.invertedMask &= ~bit;
    s.stencilWriting = true;
    s.threshold = alphaThreshold;
    applyStencilState();
}

// Switches the current level from marking to testing. The flush sends the stencil's geometry while
// marking is still on, so it has to come first.
void GlRenderer::beginStencilTest(bool inverted)
{
    flush();
    Impl& s = *m_impl;
    if (s.stencilDepth > 8) {
        return;
    }
    const unsigned bit = 1u << (s.stencilDepth - 1);
    if (inverted) {
        s.invertedMask |= bit;
    }
    s.stencilWriting = false;
    applyStencilState();
}

void GlRenderer::endStencil()
{
    flush();
    Impl& s = *m_impl;
    if (s.stencilDepth == 0) {
        return;
    }
    --s.stencilDepth;
    // Going from level 9 back to 8 needs no update, since the deeper level never changed the
    // state. Below that, the mask drops the inverted flags of closed levels: at depth 2 it keeps
    // bits 0 and 1.
    if (s.stencilDepth < 8) {
        s.invertedMask &= (1u << s.stencilDepth) - 1u;
        s.stencilWriting = false;
        applyStencilState();
    }
}

// Redirects drawing to the slot's target, cleared to transparent. The returned texture belongs to
// that target, and setTargetSize() releases it, so callers should not hold it across a size
// change.
const Texture2D* GlRenderer::beginOffscreen(int slot)
{
    flush();
    Impl& s = *m_impl;
    auto& target = s.passes[slot];
    if (!target) {
        target = std::make_unique<Target>();
        if (!target->create(m_width, m_height, m_generation)) {
            logAt(LogLevel::Error, "renderer: offscreen pass framebuffer is incomplete");
        }
    }
    s.activePass = slot;
    glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
    glViewport(0, 0, m_width, m_height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The masks were opened for the clear; this puts back what the current clipping level needs.
    applyStencilState();
    return target->texture;
}

// Queued geometry still belongs to the pass, so it is flushed before the framebuffer changes.
// Without an active pass nothing more happens.
void GlRenderer::endOffscreen()
{
    flush();
    Impl& s = *m_impl;
    if (s.activePass < 0) {
        return;
    }
    s.activePass = -1;
    glBindFramebuffer(GL_FRAMEBUFFER, s.boundFbo);
    glViewport(0, 0, m_width, m_height);
}

std::vector<uint8_t> GlRenderer::readBound(int w, int h)
{
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows are bottom-first; callers want the top row first.
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from the outside in. With h = 5, rows 0 and 4 and rows 1 and 3 change places, and
    // the middle row stays.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = pixels.data() + stride * static_cast<std::size_t>(y);
        uint8_t* b = pixels.data() + stride * static_cast<std::size_t>(h - 1 - y);
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return pixels;
}

std::vector<uint8_t> GlRenderer::readPixels(int& width, int& height)
{
    Impl& s = *m_impl;
    // For a window this returns the last frame captured by endFrame(), with the size it had then;
    // it is empty if none was captured. An offscreen renderer reads its main target directly.
    if (!s.offscreen) {
        width = m_capturedW;
        height = m_capturedH;
        return m_captured;
    }
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, s.main.fbo);
    width = m_width;
    height = m_height;
    return readBound(m_width, m_height);
}

} // namespace engine
