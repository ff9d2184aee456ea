#pragma once
// A headless renderer put on the director for the length of a test, and the
// build folder (screens/) its pictures are saved to, for the picture tests.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"

namespace ztest {

class ScreenShooter {
public:
    // Puts a headless renderer on the director; false on a machine without a
    // headless GL context (the test then draws nothing).
    bool attach()
    {
        m_renderer = engine::HeadlessRenderer::create();
        if (!m_renderer) return false;
        engine::Director::getInstance()->setRenderer(m_renderer.get());
        m_folder = std::filesystem::path(ZEPHRA_BUILD_DIR) / "screens";
        std::filesystem::create_directories(m_folder);
        return true;
    }
    void detach()
    {
        if (m_renderer) engine::Director::getInstance()->setRenderer(nullptr);
        m_renderer.reset();
    }
    bool ready() const { return m_renderer != nullptr; }
    // Saves the picture on screen as screens/<name>.png and returns its path.
    std::string save(const std::string& name)
    {
        const std::string path = (m_folder / (name + ".png")).string();
        EXPECT_TRUE(m_renderer->saveScreenshot(path)) << path;
        return path;
    }

private:
    std::unique_ptr<engine::HeadlessRenderer> m_renderer;
    std::filesystem::path m_folder;
};

} // namespace ztest
