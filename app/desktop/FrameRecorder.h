#pragma once
// The pictures a run saves: the last frame (--screenshot), every K-th frame
// (--screenshot-every) and the script's own "screenshot FILE" commands. It
// decides which picture is due when and saves it from the renderer it is
// given; a failed save is reported on standard error and remembered. The
// series (a run recorded for a video) is packed fast on a thread of its own.
#include <memory>
#include <string>

#include "GameScript.h"
#include "Options.h"
#include "engine/render/AsyncPngWriter.h"

namespace engine {
class Renderer;
}

namespace zephra {

class FrameRecorder {
public:
    FrameRecorder(const Options& options, const GameScript& script);
    ~FrameRecorder();

    // True when any picture is to be saved (the run must draw).
    bool wantsPixels() const;
    // Creates the folder of the frame series; false (reported) when it cannot.
    bool prepare();
    void setRenderer(engine::Renderer* renderer) { m_renderer = renderer; }

    // True when afterFrame(frame) saves a picture (a window must ask for a
    // copy of that frame before it runs).
    bool isDue(unsigned long frame) const;
    // After `frame` frames have run (0: right after the launch).
    void afterFrame(unsigned long frame);
    // After the last frame.
    void atEnd();

    // False once a picture could not be saved.
    bool allSaved() const { return m_allSaved; }

private:
    void shoot(const std::string& path);
    void shootSeries(unsigned long frame);

    const Options& m_options;
    const GameScript& m_script;
    engine::Renderer* m_renderer = nullptr;
    // The frame series is packed fast, off the main thread.
    std::unique_ptr<engine::AsyncPngWriter> m_series;
    bool m_allSaved = true;
};

} // namespace zephra
