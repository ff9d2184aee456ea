/*
 * Breaks UTF-8 text into lines that fit a width and paints them into an RGBA picture with SDL_ttf.
 * Both entry points take a cached font from openFont and pass it to breakLines, so measuring and
 * drawing wrap by the same rules. breakLines splits at newlines, breakParagraph fills lines with
 * the units from splitUnits, and rasterizeText then sizes the picture and blends each line in,
 * outline first. The font cache is shared without a lock, so calls must not overlap between
 * threads.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Open fonts by (file, pixel size, outline width); kept for the life of the process
// and closed at exit.
struct FontCache {
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
    ~FontCache()
    {
        // Fonts must be closed while SDL_ttf is still initialised, so TTF_Quit comes last.
        for (auto& kv : fonts) TTF_CloseFont(kv.second);
        if (TTF_WasInit()) TTF_Quit();
    }
};

TTF_Font* openFont(const std::string& file, int size, int outline)
{
    static FontCache cache;
    auto& fonts = cache.fonts;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logAt(LogLevel::Error, "text: TTF_Init failed (%s)", TTF_GetError());
        return nullptr;
    }
    // The outline width is a setting of the font object itself, so it belongs in the key;
    // otherwise plain and outlined text in the same font would change each other's setting.
    const auto key = std::make_tuple(file, size, outline);
    auto it = fonts.find(key);
    if (it != fonts.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (font == nullptr) {
        // A failure is not cached, so the next call tries the file again.
        logAt(LogLevel::Error, "text: cannot open font %s (%s)", file.c_str(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontOutline(font, outline);
    fonts.emplace(key, font);
    return font;
}

int pixelSize(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

// Length in bytes of the UTF-8 sequence starting with byte c (1 for stray bytes).
std::size_t utf8Length(unsigned char c)
{
    // The lead byte alone decides the length. Callers clamp it to the bytes left, so a sequence
    // cut off at the end of the text is not read past it.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// CJK and full-width ranges: a line may break on either side of these.
bool breaksAnywhere(const std::string& ch)
{
    if (ch.size() < 3) return false;
    const auto b0 = static_cast<unsigned char>(ch[0]);
    const auto b1 = static_cast<unsigned char>(ch[1]);
    // Decodes the three-byte form: E4 B8 AD gives 0x4000 | 0xE00 | 0x2D = 0x4E2D, inside the first
    // range. For four-byte characters the value is meaningless, but the size test below accepts
    // them first.
    const unsigned cp = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (static_cast<unsigned char>(ch[2]) & 0x3Fu);
    return ch.size() == 4 || (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0xAC00 && cp <= 0xD7AF);
}

unsigned codePoint(const std::string& ch)
{
    const auto b0 = static_cast<unsigned char>(ch[0]);
    if (ch.size() == 1) return b0;
    if (ch.size() == 2) return ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(ch[1]) & 0x3Fu);
    if (ch.size() == 3) {
        return ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(ch[1]) & 0x3Fu) << 6) |
               (static_cast<unsigned char>(ch[2]) & 0x3Fu);
    }
    // Four-byte characters are not decoded; this value matches no case in the two punctuation
    // tests.
    return 0x10000;
}

// Punctuation that must not begin a line ("，", "。", closing brackets ...) and
// that must not end one (opening brackets and quotes).
bool mustNotBeginLine(const std::string& ch)
{
    switch (codePoint(ch)) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1B: case 0xFF1A:
    case 0xFF09: case 0x300B: case 0x300D: case 0x300F: case 0x3011: case 0x3015: case 0x3009: case 0x201D:
    case 0x2019: case 0x2026: case 0xFF5E:
        return true;
    default:
        return false;
    }
}

bool mustNotEndLine(const std::string& ch)
{
    switch (codePoint(ch)) {
    case 0xFF08: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3014: case 0x3008: case 0x201C:
    case 0x2018:
        return true;
    default:
        return false;
    }
}

int textWidth(TTF_Font* font, const std::string& s)
{
    if (s.empty()) return 0;
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

std::vector<std::string> splitUnits(const std::string& line)
{
    // Units: a word (run of non-space, non-CJK characters), one CJK character, or a run of spaces.
    // Closing punctuation joins the unit before it and opening punctuation the
    // unit after it, so neither is left alone at the wrong end of a line.
    std::vector<std::string> units;
    // cur gathers a run of one kind and is flushed when the kind changes or a character stands
    // alone, so "ab  cd" gives "ab", the two spaces and "cd".
    std::string cur;
    std::string opening;   // opening punctuation waiting for its unit
    int curKind = -1; // 0 word, 1 spaces
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t n = std::min(utf8Length(static_cast<unsigned char>(line[i])), line.size() - i);
        const std::string ch = line.substr(i, n);
        i += n;
        if (mustNotBeginLine(ch)) {
            // The pending run is flushed first so that it is the last unit, the one the mark
            // joins: "ab。cd" gives "ab。" and "cd".
            if (!cur.empty()) units.push_back(cur);
            cur.clear();
            curKind = -1;
            const bool afterText = !units.empty() && units.back()[0] != ' ' && units.back()[0] != '\t';
            if (afterText) {
                units.back() += ch;
            } else {
                units.push_back(opening + ch);
                opening.clear();
            }
            continue;
        }
        if (mustNotEndLine(ch)) {
            if (!cur.empty()) units.push_back(cur);
            cur.clear();
            curKind = -1;
            opening += ch;
            continue;
        }
        if (!opening.empty()) {
            if (!cur.empty()) units.push_back(cur);
            cur.clear();
            curKind = -1;
            // A character that stands alone takes the opening mark with it at once. A word
            // character instead continues a run seeded with the mark, so "《ab" stays one unit.
            if (breaksAnywhere(ch) || ch == " " || ch == "\t") {
                units.push_back(opening + ch);
                opening.clear();
                continue;
            }
            cur = opening;
            opening.clear();
            curKind = 0;
        }
        if (breaksAnywhere(ch)) {
            if (!cur.empty()) units.push_back(cur);
            cur.clear();
            curKind = -1;
            units.push_back(ch);
            continue;
        }
        const int kind = ch == " " || ch == "\t" ? 1 : 0;
        if (kind != curKind && !cur.empty()) {
            units.push_back(cur);
            cur.clear();
        }
        curKind = kind;
        cur += ch;
    }
    if (!cur.empty()) units.push_back(cur);
    if (!opening.empty()) units.push_back(opening);
    return units;
}

std::string trimRight(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

void breakParagraph(TTF_Font* font, const std::string& para, int maxWidth, std::vector<std::string>& lines)
{
    // A width of zero or less means no limit. A paragraph that fits is kept as it is, trailing
    // spaces included.
    if (maxWidth <= 0 || textWidth(font, para) <= maxWidth) {
        lines.push_back(para);
        return;
    }
    // With 10-pixel characters and a width of 30, "aa bb" grows to "aa ", then "bb" no longer
    // fits, and the lines are "aa" and "bb".
    std::string line;
    for (const std::string& unit : splitUnits(para)) {
        const bool spaces = unit[0] == ' ' || unit[0] == '\t';
        if (line.empty() && spaces) continue;
        if (textWidth(font, line + unit) <= maxWidth) {
            line += unit;
            continue;
        }
        // Spaces that overflow become the break itself: they are dropped and the next unit starts
        // a fresh line.
        if (spaces) {
            lines.push_back(trimRight(line));
            line.clear();
            continue;
        }
        if (!line.empty()) {
            lines.push_back(trimRight(line));
            line.clear();
        }
        // A unit wider than the box on its own: break it between characters.
        for (std::size_t i = 0; i < unit.size();) {
            // A character is placed on an empty line even when it is wider than the box, so the
            // loop moves on and pushes no empty lines. The last piece stays in line for the next
            // unit to join.
            const std::size_t n = std::min(utf8Length(static_cast<unsigned char>(unit[i])), unit.size() - i);
            const std::string ch = unit.substr(i, n);
            i += n;
            if (!line.empty() && textWidth(font, line + ch) > maxWidth) {
                lines.push_back(line);
                line.clear();
            }
            line += ch;
        }
    }
    if (!line.empty() || lines.empty()) lines.push_back(trimRight(line));
}

std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int maxWidth)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty stretches count as lines: "a\n\nb" gives three, and a trailing newline adds an empty
    // one.
    while (true) {
        const std::size_t nl = text.find('\n', start);
        breakParagraph(font, text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), maxWidth,
                       lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Draws an 8-bit-alpha-ish ARGB surface into the RGBA picture with a colour, "over".
void blit(SDL_Surface* glyphs, const Color4B& color, TextImage& out, int ox, int oy)
{
    // On little-endian machines this format puts alpha in byte 3 of each pixel, where the loop
    // reads it. The converted copy is freed here; glyphs stays with the caller.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ABGR8888, 0);
    if (s == nullptr) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const int ty = oy + y;
        // Rows and columns outside the picture are skipped, so text larger than its box is
        // clipped, even at a negative offset.
        if (ty < 0 || ty >= out.height) continue;
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const int tx = ox + x;
            if (tx < 0 || tx >= out.width) continue;
            // Only coverage comes from the glyph surface. Its own colour is ignored, which is why
            // rasterizeText can render both passes in white.
            const float sa = row[x * 4 + 3] / 255.f * color.a / 255.f;
            if (sa <= 0.f) continue;
            uint8_t* d = &out.rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(tx)) * 4];
            const float da = d[3] / 255.f;
            // Colours are stored unmultiplied, so the sum is divided by oa, which is above zero
            // because sa is. White at alpha 128 over opaque black gives sa of about 0.502, oa of 1
            // and a channel value of 128.
            const float oa = sa + da * (1.f - sa);
            const uint8_t src[3] = {color.r, color.g, color.b};
            for (int c = 0; c < 3; ++c) {
                const float v = (src[c] * sa + d[c] * da * (1.f - sa)) / oa;
                d[c] = static_cast<uint8_t>(std::lround(std::min(255.f, v)));
            }
            d[3] = static_cast<uint8_t>(std::lround(oa * 255.f));
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

} // namespace

std::vector<std::string> breakTextLines(const std::string& utf8, const std::string& fontFile, float fontSize,
                                        float maxWidth)
{
    TTF_Font* font = openFont(fontFile, pixelSize(fontSize), 0);
    // An empty result means that the font could not be opened, since breakLines yields at least
    // one line even for empty text.
    if (font == nullptr) return {};
    return breakLines(font, utf8, static_cast<int>(std::floor(maxWidth)));
}

bool rasterizeText(const std::string& utf8, const TextStyle& style, TextImage& out)
{
    const int size = pixelSize(style.fontSize);
    TTF_Font* font = openFont(style.fontFile, size, 0);
    const int ow = style.outline ? std::max(0, style.outlineWidth) : 0;
    TTF_Font* outlineFont = ow > 0 ? openFont(style.fontFile, size, ow) : nullptr;
    if (font == nullptr || (ow > 0 && outlineFont == nullptr)) {
        return false;
    }
    const int boxW = static_cast<int>(std::ceil(style.dimensions.width));
    // The outline takes ow pixels on each side, so a 100-pixel box with an outline of 2 wraps at
    // 96.
    const std::vector<std::string> lines = breakLines(font, utf8, boxW > 0 ? boxW - 2 * ow : 0);
    const int lineH = TTF_FontLineSkip(font);
    // Starting at 1 gives empty text a picture one pixel wide instead of none.
    int widest = 1;
    for (const std::string& l : lines) widest = std::max(widest, textWidth(font, l) + 2 * ow);
    const int textH = static_cast<int>(lines.size()) * lineH + 2 * ow;

    out.width = boxW > 0 ? boxW : widest;
    out.height = style.dimensions.height > 0.f ? static_cast<int>(std::ceil(style.dimensions.height)) : textH;
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);

    int top = 0;
    // top is negative when the text is taller than the box: 60 pixels in a box of 40 start at -10,
    // so centred text is cut at both ends.
    if (style.vAlign == TextVAlignment::Center) top = (out.height - textH) / 2;
    if (style.vAlign == TextVAlignment::Bottom) top = out.height - textH;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const int w = textWidth(font, lines[i]) + 2 * ow;
        int left = 0;
        if (style.hAlign == TextHAlignment::Center) left = (out.width - w) / 2;
        if (style.hAlign == TextHAlignment::Right) left = out.width - w;
        const int y = top + static_cast<int>(i) * lineH;
        const SDL_Color white{255, 255, 255, 255};
        // The outline goes first so that the text covers its inner part. Its surface is ow pixels
        // larger on each side, hence the shift by ow for the text.
        if (outlineFont != nullptr) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outlineFont, lines[i].c_str(), white)) {
                blit(s, style.outlineColor, out, left, y);
                SDL_FreeSurface(s);
            }
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white)) {
            blit(s, style.textColor, out, left + ow, y + ow);
            SDL_FreeSurface(s);
        }
    }
    return true;
}

} // namespace engine
