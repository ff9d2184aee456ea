#pragma once
// Packs and writes PNG pictures on a thread of its own, so a run that saves
// every frame spends on the main thread only the time to read the pixels
// back. Pictures are written in the order given; at most `depth` wait, then
// save() waits for room (memory stays bounded).
//
// A picture that cannot be written is logged (by name) and counted; finish()
// waits for every picture and returns whether all were written.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/PngWriter.h"

namespace engine {

class AsyncPngWriter {
public:
    explicit AsyncPngWriter(PngPacking packing = PngPacking::Fast, std::size_t depth = 4);
    // Waits for what is queued.
    ~AsyncPngWriter();
    AsyncPngWriter(const AsyncPngWriter&) = delete;
    AsyncPngWriter& operator=(const AsyncPngWriter&) = delete;

    // RGBA rows, top row first, as Renderer::readPixels gives them.
    void save(std::string path, std::vector<uint8_t> rgba, int width, int height);
    bool finish();

private:
    struct Job {
        std::string path;
        std::vector<uint8_t> rgba;
        int width = 0;
        int height = 0;
    };
    void work();

    PngPacking m_packing;
    std::size_t m_depth;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    std::size_t m_failures = 0;
    std::thread m_thread;
};

} // namespace engine
