#pragma once
// The hand-written minimal GLES2 loop the engine's drawing is measured
// against: its own program (texture times vertex colour, the design area
// mapped as the engine maps it), one vertex buffer, one index buffer, one
// texture, one blend function, one draw call a frame. It draws into the
// headless renderer's framebuffer (beginFrame binds and clears it), so both
// sides fill the same target. Header only: every .cpp in this folder is a
// benchmark program of its own.
#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Renderer.h"

namespace bench {

class HandDrawnLoop {
public:
    HandDrawnLoop()
    {
        const char* vs = "attribute vec2 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 vc;"
                         "void main(){ gl_Position = vec4(p.x/240.0-1.0, p.y/400.0-1.0, 0.0, 1.0); vt=t; vc=c; }";
        const char* fs = "precision mediump float; uniform sampler2D s; varying vec2 vt; varying vec4 vc;"
                         "void main(){ gl_FragColor = texture2D(s, vt) * vc; }";
        m_program = glCreateProgram();
        for (auto [type, src] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
            GLuint sh = glCreateShader(type);
            glShaderSource(sh, 1, &src, nullptr);
            glCompileShader(sh);
            glAttachShader(m_program, sh);
            glDeleteShader(sh);
        }
        glBindAttribLocation(m_program, 0, "p");
        glBindAttribLocation(m_program, 1, "t");
        glBindAttribLocation(m_program, 2, "c");
        glLinkProgram(m_program);
        glGenBuffers(1, &m_vbo);
        glGenBuffers(1, &m_ibo);
    }
    ~HandDrawnLoop()
    {
        glDeleteBuffers(1, &m_vbo);
        glDeleteBuffers(1, &m_ibo);
        glDeleteProgram(m_program);
    }
    HandDrawnLoop(const HandDrawnLoop&) = delete;
    HandDrawnLoop& operator=(const HandDrawnLoop&) = delete;

    // The indices of n quads stored as bl, br, tl, tr (two triangles each).
    static std::vector<uint16_t> quadIndices(std::size_t n)
    {
        std::vector<uint16_t> idx;
        idx.reserve(n * 6);
        for (std::size_t i = 0; i < n; ++i) {
            const auto b = static_cast<uint16_t>(i * 4);
            idx.insert(idx.end(), {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                                   static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 1),
                                   static_cast<uint16_t>(b + 3)});
        }
        return idx;
    }

    // Uploads the index list once; every frame draws all of it.
    void setIndices(const std::vector<uint16_t>& indices)
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        m_count = static_cast<GLsizei>(indices.size());
    }

    // One frame: the vertices streamed, one draw call with `texture`
    // (a GL name) under source-alpha / one-minus-source-alpha blending.
    void frame(engine::HeadlessRenderer& r, GLuint texture, const std::vector<engine::Vertex>& vertices)
    {
        r.beginFrame();
        glUseProgram(m_program);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(engine::Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex), reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::Vertex), reinterpret_cast<void*>(16));
        glDrawElements(GL_TRIANGLES, m_count, GL_UNSIGNED_SHORT, nullptr);
        r.endFrame();
    }

private:
    GLuint m_program = 0, m_vbo = 0, m_ibo = 0;
    GLsizei m_count = 0;
};

} // namespace bench
