/*
 * Packs pictures into one sheet and describes it in a property list. buildSheet drives the work:
 * it loads every frame, optionally trims it, has packFrames choose a size and positions, then
 * passes the layout to composeSheet for the pixels and to sheetPlist for the text. A layout does
 * not own its frames but points into the caller's vector, so that vector must stay alive and
 * unchanged until both outputs are made. Both output files are opened only after all frames have
 * been loaded and placed, so bad input leaves earlier outputs untouched.
 */
#include "tools/sheet-packer/SheetPacker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>

#include "engine/render/PngWriter.h"

namespace tools {

namespace {
std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "boom_2" before "boom_10": digit runs compare as numbers, so sheets list
// animation frames in play order.
bool naturalLess(const std::string& a, const std::string& b)
{
    // The two positions move separately because equal numbers may differ in length, as "01" and
    // "1" do.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = a[i] >= '0' && a[i] <= '9';
        const bool db = b[j] >= '0' && b[j] <= '9';
        if (da && db) {
            std::size_t ie = i;
            std::size_t je = j;
            while (ie < a.size() && a[ie] >= '0' && a[ie] <= '9') ++ie;
            while (je < b.size() && b[je] >= '0' && b[je] <= '9') ++je;
            // Compare by value without overflow: skip leading zeros, then length, then digits.
            std::size_t ia = i;
            std::size_t jb = j;
            while (ia + 1 < ie && a[ia] == '0') ++ia;
            while (jb + 1 < je && b[jb] == '0') ++jb;
            // With leading zeros skipped, the longer run is the larger number: for "boom_2" and
            // "boom_10" the lengths are 1 and 2, so "boom_2" comes first. The skipping leaves one
            // digit, so "00" still counts as "0".
            if (ie - ia != je - jb) return ie - ia < je - jb;
            const int c = a.compare(ia, ie - ia, b, jb, je - jb);
            if (c != 0) return c < 0;
            i = ie;
            j = je;
            continue;
        }
        // Compared as unsigned, so bytes above 127 sort after ASCII whether or not the platform's
        // char is signed.
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // At least one name is used up here; the one with less left goes first, so "boom" precedes
    // "boom_1".
    if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
    return a < b; // equal by value ("x_01" vs "x_1"): keep a total order
}

// One shelf layout at the given width; returns the height used (0 if some
// frame does not fit the width).
int shelfHeight(const std::vector<const PackFrame*>& order, int width, int padding,
                std::vector<PackedFrame>* placed)
{
    // Example with width 20, padding 2 and frames 8x10, 6x8 and 6x5: the first two go to (2,2) and
    // (12,2), the third would need 28 and opens a shelf at (2,14), and the height is 14 + 5 + 2 =
    // 21.
    int x = padding;
    int y = padding;
    int shelf = 0;
    // With a null placed the function only measures, which lets packFrames try many widths without
    // storing positions.
    if (placed) placed->clear();
    for (const PackFrame* f : order) {
        if (f->width + 2 * padding > width) return 0;
        if (x + f->width + padding > width) {
            y += shelf + padding;
            x = padding;
            shelf = 0;
        }
        if (placed) placed->push_back({f, x, y});
        x += f->width + padding;
        // packFrames passes frames by falling height, so the first on a shelf sets its height; the
        // maximum keeps the result right for other orders too.
        shelf = std::max(shelf, f->height);
    }
    return y + shelf + padding;
}

std::string number(double v)
{
    char buf[32];
    // %g drops trailing zeros, so 2.0 is written as "2" and the half pixels that centring produces
    // as "1.5".
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string xmlEscape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

bool writeText(const std::string& path, const std::string& text, std::string* error)
{
    // Binary mode keeps line ends as written on every platform, so equal sheets give equal bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        *error = path + ": cannot be written";
        return false;
    }
    return true;
}
} // namespace

bool loadFrame(const std::string& path, PackFrame* out, std::string* error)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        *error = path + ": cannot read the picture (" + IMG_GetError() + ")";
        return false;
    }
    // RGBA32 means the byte order R, G, B, A on any machine, which the alpha test in trimFrame and
    // toJpeg's channel copy rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked, so the failure path has nothing left to release.
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        *error = path + ": cannot convert the picture to RGBA (" + SDL_GetError() + ")";
        return false;
    }
    PackFrame f;
    f.name = baseName(path);
    f.width = f.originalWidth = rgba->w;
    f.height = f.originalHeight = rgba->h;
    f.rgba.resize(static_cast<std::size_t>(f.width) * f.height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch can exceed width * 4, while the frame's rows
    // are stored without gaps.
    for (int row = 0; row < f.height; ++row) {
        std::memcpy(f.rgba.data() + static_cast<std::size_t>(row) * f.width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(f.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    *out = std::move(f);
    return true;
}

void trimFrame(PackFrame* frame)
{
    // The bounds start inside out, so the first visible pixel sets all four, and right still being
    // -1 afterwards means that none was found.
    int left = frame->width;
    int right = -1;
    int top = frame->height;
    int bottom = -1;
    for (int y = 0; y < frame->height; ++y) {
        for (int x = 0; x < frame->width; ++x) {
            // Any alpha above 0 counts as visible, so faint edges survive the trim.
            if (frame->rgba[(static_cast<std::size_t>(y) * frame->width + x) * 4 + 3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) { // nothing visible: keep the top-left pixel
        left = right = top = bottom = 0;
    }
    // Both bounds are inclusive: visible columns 3 to 6 give a width of 4.
    const int w = right - left + 1;
    const int h = bottom - top + 1;
    std::vector<std::uint8_t> cut(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        std::memcpy(cut.data() + static_cast<std::size_t>(y) * w * 4,
                    frame->rgba.data() + (static_cast<std::size_t>(top + y) * frame->width + left) * 4,
                    static_cast<std::size_t>(w) * 4);
    }
    // Added rather than assigned, so the position still refers to the original canvas if a frame
    // is trimmed again. originalWidth and originalHeight stay as loaded for the same reason.
    frame->trimLeft += left;
    frame->trimTop += top;
    frame->width = w;
    frame->height = h;
    frame->rgba = std::move(cut);
}

bool packFrames(const std::vector<PackFrame>& frames, const PackOptions& options, SheetLayout* out,
                std::string* error)
{
    if (frames.empty()) {
        *error = "no frames to pack";
        return false;
    }
    std::set<std::string> names;
    int widest = 0;
    for (const PackFrame& f : frames) {
        if (!names.insert(f.name).second) {
            *error = "frame name " + f.name + " appears twice";
            return false;
        }
        widest = std::max(widest, f.width);
    }
    std::vector<const PackFrame*> order;
    for (const PackFrame& f : frames) order.push_back(&f);
    // Names are unique by now, so no two frames tie and the result does not depend on the input
    // order, although std::sort is not stable.
    std::sort(order.begin(), order.end(), [](const PackFrame* a, const PackFrame* b) {
        if (a->height != b->height) return a->height > b->height;
        if (a->width != b->width) return a->width > b->width;
        return naturalLess(a->name, b->name);
    });

    const int pad = std::max(0, options.padding);
    int bestWidth = 0;
    int bestHeight = 0;
    long long bestArea = 0;
    // Starts at the narrowest width that holds every frame. If that already exceeds maxSize the
    // loop does not run, and bestWidth stays 0 as the mark of failure.
    for (int w = widest + 2 * pad; w <= options.maxSize; ++w) {
        const int h = shelfHeight(order, w, pad, nullptr);
        if (h == 0 || h > options.maxSize) continue;
        const long long area = static_cast<long long>(w) * h;
        // The strict comparison keeps the earlier, narrower width when two areas are equal.
        if (bestWidth == 0 || area < bestArea) {
            bestWidth = w;
            bestHeight = h;
            bestArea = area;
        }
        if (h == order.front()->height + 2 * pad) break; // one shelf: wider only wastes space
    }
    if (bestWidth == 0) {
        *error = "the frames do not fit a sheet of at most " + std::to_string(options.maxSize) + " x " +
                 std::to_string(options.maxSize) + " pixels";
        return false;
    }
    SheetLayout layout;
    layout.width = bestWidth;
    layout.height = bestHeight;
    // Repeats the winning layout, this time storing positions. Width, order and padding must match
    // the trial run, or bestHeight would no longer fit.
    shelfHeight(order, bestWidth, pad, &layout.frames);
    // Only the listing order changes here; each entry carries its position with it.
    std::sort(layout.frames.begin(), layout.frames.end(), [](const PackedFrame& a, const PackedFrame& b) {
        return naturalLess(a.frame->name, b.frame->name);
    });
    *out = std::move(layout);
    return true;
}

std::vector<std::uint8_t> composeSheet(const SheetLayout& layout)
{
    // Filled with zeros, so padding and unused space are fully transparent.
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(layout.width) * layout.height * 4, 0);
    for (const PackedFrame& p : layout.frames) {
        const PackFrame& f = *p.frame;
        for (int y = 0; y < f.height; ++y) {
            // The target row is a full sheet wide but only the frame's own width is copied, so
            // neighbours on the same shelf are left alone.
            std::memcpy(sheet.data() + (static_cast<std::size_t>(p.y + y) * layout.width + p.x) * 4,
                        f.rgba.data() + static_cast<std::size_t>(y) * f.width * 4,
                        static_cast<std::size_t>(f.width) * 4);
        }
    }
    return sheet;
}

std::string sheetPlist(const SheetLayout& layout, const std::string& textureName)
{
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const PackedFrame& p : layout.frames) {
        const PackFrame& f = *p.frame;
        // Offset: the stored picture's centre from the canvas centre, y up.
        const double ox = f.trimLeft + f.width / 2.0 - f.originalWidth / 2.0;
        // The sign flips because trimTop counts downwards. On a 10x10 canvas, a 4x6 picture at
        // left 1, top 0 gives ox = 1 + 2 - 5 = -2 and oy = 5 - (0 + 3) = 2, so left of the centre
        // and above it.
        const double oy = f.originalHeight / 2.0 - (f.trimTop + f.height / 2.0);
        s += "    <key>" + xmlEscape(f.name) + "</key>\n    <dict>\n";
        s += "      <key>rect</key><string>{{" + std::to_string(p.x) + "," + std::to_string(p.y) + "},{" +
             std::to_string(f.width) + "," + std::to_string(f.height) + "}}</string>\n";
        s += "      <key>offset</key><string>{" + number(ox) + "," + number(oy) + "}</string>\n";
        s += "      <key>originalSize</key><string>{" + std::to_string(f.originalWidth) + "," +
             std::to_string(f.originalHeight) + "}</string>\n";
        s += "      <key>rotated</key><false/>\n    </dict>\n";
    }
    s += "  </dict>\n  <key>texture</key><string>" + xmlEscape(textureName) + "</string>\n";
    s += "  <key>size</key><string>{" + std::to_string(layout.width) + "," + std::to_string(layout.height) +
         "}</string>\n</dict>\n</plist>\n";
    return s;
}

bool buildSheet(const std::vector<std::string>& framePaths, const std::string& sheetPath,
                const std::string& texturePath, const PackOptions& options, std::string* error)
{
    // Sized once and not resized later, since the layout keeps pointers to these elements until
    // the property list is written.
    std::vector<PackFrame> frames(framePaths.size());
    for (std::size_t i = 0; i < framePaths.size(); ++i) {
        if (!loadFrame(framePaths[i], &frames[i], error)) return false;
        if (options.trim) trimFrame(&frames[i]);
    }
    SheetLayout layout;
    // The packer's own messages do not say which sheet failed, so the sheet's path is put in
    // front.
    if (!packFrames(frames, options, &layout, error)) {
        *error = sheetPath + ": " + *error;
        return false;
    }
    const std::vector<std::uint8_t> pixels = composeSheet(layout);
    if (!engine::writePng(texturePath, pixels.data(), layout.width, layout.height)) {
        *error = texturePath + ": cannot be written";
        return false;
    }
    return writeText(sheetPath, sheetPlist(layout, baseName(texturePath)), error);
}

} // namespace tools
