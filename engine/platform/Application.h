#pragma once
// The application object: the game derives from it and the platform layer
// (the desktop main, the Android entry points, the headless runner) calls its
// lifecycle hooks.
//
// - applicationDidFinishLaunching(): once, after the platform has set the
//   frame size; returns false when the game cannot start (the platform then
//   exits).
// - applicationDidEnterBackground() / applicationWillEnterForeground(): the
//   app was hidden / is coming back. The defaults stop and restart the
//   director's frame loop.
// - applicationDestroyed(): once, before the object is deleted (the game
//   releases its singletons here). Default: nothing.
// At most one application object exists at a time; getInstance() answers it.
namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();
    virtual void applicationDestroyed();
};

} // namespace engine
