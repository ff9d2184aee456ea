/*
 * Turns failures into text, then shows that text in a window or prints it. GuardedGame keeps the
 * message from a failed launch, whether it returned false or threw, for its caller to fetch with
 * getError.
 */
#include "StartupGuard.h"

#include <cstdio>

#include "Classes/Config/CsvReader.h"
#include "Classes/GameDriver.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace zephra {

std::string describeError(const std::exception& e)
{
    // A table error carries its own log line, which is used in place of what().
    if (const auto* csv = dynamic_cast<const Vexa::CsvReaderException*>(&e)) return csv->getLogLine();
    return e.what();
}

bool GuardedGame::applicationDidFinishLaunching()
{
    try {
        if (Zephra::AppDelegate::applicationDidFinishLaunching()) return true;
        m_error = Zephra::GameDriver::getSingleton().getStartupError();
        // runWindow takes an empty error to mean that the game started, so a failure without a
        // reason still needs some text.
        if (m_error.empty()) m_error = "the game did not start";
    } catch (const std::exception& e) {
        m_error = describeError(e);
    }
    return false;
}

bool ErrorScreen::applicationDidFinishLaunching()
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B{40, 0, 0, 255}));
    engine::Label* label = engine::Label::create("The game cannot start:\n\n" + m_text, "Arial", 18.f);
    label->setDimensions({440.f, 720.f});
    label->setPosition(240.f, 400.f);
    scene->addChild(label);
    engine::Director::getInstance()->runWithScene(scene);
    return true;
}

int reportDataError(const std::string& text)
{
    std::fprintf(stderr, "zephra: the game data cannot be used:\n%s\n", text.c_str());
    return kDataErrorStatus;
}

} // namespace zephra
