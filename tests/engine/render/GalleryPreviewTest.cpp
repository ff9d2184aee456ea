// `engine-gallery --ui/--map --headless --screenshot`, the preview content
// authors use: a readable file gives a picture with something drawn on the
// backdrop, an unreadable one exit status 1 and no picture.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const std::string kGallery = std::string(ZEPHRA_BUILD_DIR) + "/tools/engine-gallery/engine-gallery";
const std::string kData = ZEPHRA_TEST_DATA;

// Gives the tool's exit code, or -1 when a signal ended it.
int run(const std::string& args)
{
    const int status = std::system((kGallery + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Pixels that differ from the preview's backdrop colour (16, 18, 32).
int inkedPixels(const std::string& png)
{
    // An unreadable picture gives -1 and a blank one 0, and both fall below the limits that the
    // test sets.
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (loaded == nullptr) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (s == nullptr) return -1;
    int inked = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const unsigned char* p = row + x * 4;
            // Adds up the differences of the three colour channels and lets small ones pass: (20,
            // 22, 36) is off by 12 and still counts as backdrop, while 13 counts as ink.
            if (std::abs(p[0] - 16) + std::abs(p[1] - 18) + std::abs(p[2] - 32) > 12) ++inked;
        }
    }
    SDL_FreeSurface(s);
    return inked;
}

TEST(GalleryPreview, UiFilesAndMapsRenderAndBadFilesFail)
{
    // A tool that has not been built fails the test here instead of skipping it.
    ASSERT_EQ(access(kGallery.c_str(), X_OK), 0) << "build the engine-gallery target first";
    const std::string shot = std::string(ZEPHRA_BUILD_DIR) + "/gallery-preview-" + std::to_string(getpid()) + ".png";

    // Stops the test on failure, since counting pixels makes no sense without a picture.
    ASSERT_EQ(run("--ui " + kData + "/ui/screen.ccbi --headless --screenshot " + shot), 0);
    EXPECT_GT(inkedPixels(shot), 1000) << "the screen's sprites and label should show";
    // Removed after each use, so that the next run cannot pass on an old picture and the failing
    // case can check that none was made.
    std::remove(shot.c_str());

    ASSERT_EQ(run("--map " + kData + "/formats/tmx/stage_csv.tmx --headless --screenshot " + shot), 0);
    EXPECT_GT(inkedPixels(shot), 100) << "the map's tiles should show";
    std::remove(shot.c_str());

    EXPECT_EQ(run("--ui " + kData + "/ui/no-such-file.ccbi --headless --screenshot " + shot), 1);
    EXPECT_EQ(access(shot.c_str(), F_OK), -1);
    // Asking for both previews at once is a usage error. Status 2 and not 1 shows that it is found
    // before either file is missed.
    EXPECT_EQ(run("--ui a.ccbi --map b.tmx --headless"), 2);
}

} // namespace
