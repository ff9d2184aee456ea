/*
 * Checks after each frame which pictures are due and saves them. Single pictures go through
 * shoot(), while the series reads the pixels back and passes them to the writer created in
 * prepare(). So prepare() and setRenderer() come before the first afterFrame(), and atEnd() after
 * the last. A failure on either path clears m_allSaved, and nothing sets it again.
 */
#include "FrameRecorder.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"

namespace zephra {

FrameRecorder::FrameRecorder(const Options& options, const GameScript& script) : m_options(options), m_script(script)
{
}

FrameRecorder::~FrameRecorder() = default;

bool FrameRecorder::wantsPixels() const
{
    if (!m_options.screenshotPath.empty() || m_options.screenshotEvery > 0) return true;
    for (const ScriptAction& a : m_script.getActions()) {
        if (a.kind == ScriptAction::Kind::Screenshot) return true;
    }
    return false;
}

bool FrameRecorder::prepare()
{
    if (m_options.screenshotEvery > 0 && !engine::FileUtils::createDirectories(m_options.screenshotDir)) {
        std::fprintf(stderr, "zephra: cannot create %s\n", m_options.screenshotDir.c_str());
        return false;
    }
    if (m_options.screenshotEvery > 0) m_series = std::make_unique<engine::AsyncPngWriter>();
    return true;
}

void FrameRecorder::shoot(const std::string& path)
{
    if (m_renderer == nullptr || !m_renderer->saveScreenshot(path)) {
        std::fprintf(stderr, "zephra: cannot save %s\n", path.c_str());
        m_allSaved = false;
    }
}

bool FrameRecorder::isDue(unsigned long frame) const
{
    // Frame 0 is left out because 0 % K is 0; K = 30 gives 30, 60, 90. Testing screenshotEvery
    // first also prevents a division by zero. afterFrame() uses the same condition, and the two
    // must stay alike.
    if (frame > 0 && m_options.screenshotEvery > 0 && frame % m_options.screenshotEvery == 0) return true;
    for (const ScriptAction& a : m_script.getActions()) {
        if (a.kind == ScriptAction::Kind::Screenshot && a.frame == frame) return true;
    }
    return false;
}

void FrameRecorder::shootSeries(unsigned long frame)
{
    char name[32];
    // Six padded digits keep the names in frame order when sorted; even a 20-digit number fits the
    // 32 bytes.
    std::snprintf(name, sizeof name, "frame-%06lu.png", frame);
    const std::string path = engine::FileUtils::joinPath(m_options.screenshotDir, name);
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    if (m_renderer != nullptr) pixels = m_renderer->readPixels(width, height);
    // Empty pixels also cover the case of no renderer.
    if (pixels.empty() || !m_series) {
        std::fprintf(stderr, "zephra: cannot save %s\n", path.c_str());
        m_allSaved = false;
        return;
    }
    m_series->save(path, std::move(pixels), width, height);
}

void FrameRecorder::afterFrame(unsigned long frame)
{
    if (frame > 0 && m_options.screenshotEvery > 0 && frame % m_options.screenshotEvery == 0) shootSeries(frame);
    for (const ScriptAction& a : m_script.getActions()) {
        if (a.kind == ScriptAction::Kind::Screenshot && a.frame == frame) shoot(a.path);
    }
}

void FrameRecorder::atEnd()
{
    // The writer's own failures are collected only here, so allSaved() is final after atEnd().
    if (m_series && !m_series->finish()) {
        std::fprintf(stderr, "zephra: frames of the series could not be saved in %s\n", m_options.screenshotDir.c_str());
        m_allSaved = false;
    }
    if (!m_options.screenshotPath.empty()) shoot(m_options.screenshotPath);
}

} // namespace zephra
