#pragma once
// Start-up failures of the desktop game as text: a data error at start-up (a
// table, prompt file or action script the game cannot use) is never a crash.
// Its description goes to the log; a windowed game then shows it until the
// window is closed, a headless run prints it to standard error and exits with
// kDataErrorStatus.
#include <exception>
#include <string>

#include "Classes/AppDelegate.h"
#include "engine/platform/Application.h"

namespace zephra {

constexpr int kDataErrorStatus = 2;

// The full description of a data error, as the game logs it.
std::string describeError(const std::exception& e);

// The game's application object, with start-up failures kept as text.
class GuardedGame : public Zephra::AppDelegate {
public:
    bool applicationDidFinishLaunching() override;
    const std::string& getError() const { return m_error; }

private:
    std::string m_error;
};

// Shows a start-up error in the window until it is closed.
class ErrorScreen : public engine::Application {
public:
    explicit ErrorScreen(std::string text) : m_text(std::move(text)) {}
    bool applicationDidFinishLaunching() override;

private:
    std::string m_text;
};

// Prints the data error on standard error; returns kDataErrorStatus.
int reportDataError(const std::string& text);

} // namespace zephra
