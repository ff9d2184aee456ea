/*
 * Keeps a process-wide pointer to the one live application object and ties the default background
 * and foreground hooks to the director's animation.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
Application* g_instance = nullptr;
}

Application::Application()
{
    ENGINE_ASSERT(g_instance == nullptr, "Application: only one application object may exist");
    g_instance = this;
}

Application::~Application()
{
    // The check leaves the pointer alone when it belongs to another instance.
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance()
{
    return g_instance;
}

void Application::applicationDidEnterBackground()
{
    Director::getInstance()->stopAnimation();
}

void Application::applicationWillEnterForeground()
{
    Director::getInstance()->startAnimation();
}

void Application::applicationDestroyed() {}

} // namespace engine
