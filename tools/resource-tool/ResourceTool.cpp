/*
 * Turns pictures into JPEGs, scrambles files, and checks an update list against the built files
 * before writing it out with their sizes. Each public function returns false and fills *error on
 * failure, and the small helpers for reading and writing bytes follow the same convention, so
 * their messages pass straight up. For the update list, an XML parser feeds a delegate that
 * gathers the names and remembers the first duplicate; the writer reuses that reader, looks up
 * each name among the built files by base name, and opens its output only once every name has been
 * resolved.
 */
#include "tools/resource-tool/ResourceTool.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "Classes/Support/PackCodec.h"
#include "engine/formats/SaxParser.h"
#include "tools/sheet-packer/SheetPacker.h"

namespace tools {

namespace {
std::string baseName(const std::string& path)
{
    // Only '/' separates directories here. A path without one is returned whole, and a path that
    // ends in one gives an empty name.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool readBytes(const std::string& path, std::vector<unsigned char>* out, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeBytes(const std::string& path, const void* data, std::size_t size, std::string* error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing before the test flushes the buffer, so a write that fails only at that point, as on
    // a full disk, still sets the stream's failure state.
    out.close();
    if (!out) {
        *error = path + ": cannot be written";
        return false;
    }
    return true;
}

// Escapes what would break an attribute value in double quotes. '>' and the apostrophe may stand
// there as they are.
std::string xmlEscape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Keeps the names in document order, with a set beside them to spot repeats. It cannot stop the
// parser from here, so after the first error it ignores the remaining elements and that error is
// the one reported.
class ListReader : public engine::SaxDelegate {
public:
    explicit ListReader(engine::SaxParser* parser) : m_parser(parser) {}
    void startElement(const std::string& name, const engine::SaxAttributes& attributes) override
    {
        if (name != "File" || !m_error.empty()) return;
        std::string file;
        for (const auto& a : attributes) {
            if (a.first == "FileName") file = a.second;
        }
        if (!m_seen.insert(file).second) {
            // Starts with a colon because readUpdateList puts the path in front, giving for
            // example "update.xml:12: a.png is listed twice".
            m_error = ":" + std::to_string(m_parser->getCurrentLine()) + ": " + file + " is listed twice";
        }
        m_names.push_back(file);
    }
    void endElement(const std::string&) override {}
    void text(const std::string&) override {}

    // Not owned; it is asked only for the current line, so the parser must outlive the reader.
    engine::SaxParser* m_parser;
    std::vector<std::string> m_names;
    std::set<std::string> m_seen;
    std::string m_error;
};
} // namespace

bool toJpeg(const std::string& in, const std::string& out, int quality, std::string* error)
{
    PackFrame picture;
    if (!loadFrame(in, &picture, error)) return false;
    // RGB24 stores bytes in the order R, G, B, so channel c of the source goes to byte c of the
    // target.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 24, SDL_PIXELFORMAT_RGB24);
    if (rgb == nullptr) {
        *error = in + ": out of memory";
        return false;
    }
    SDL_LockSurface(rgb);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* src = picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4;
        // Rows are found through pitch, as SDL may pad them beyond width * 3 bytes.
        auto* dst = static_cast<unsigned char*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch;
        for (int x = 0; x < picture.width; ++x) {
            const unsigned a = src[x * 4 + 3];
            for (int c = 0; c < 3; ++c) {
                // Adding 127 before dividing rounds to the nearest value: colour 200 at alpha 128
                // gives (25600 + 127) / 255 = 100. Alpha 255 leaves the colour unchanged and alpha
                // 0 gives black.
                dst[x * 3 + c] = static_cast<unsigned char>((src[x * 4 + c] * a + 127) / 255); // over black
            }
        }
    }
    SDL_UnlockSurface(rgb);
    const bool ok = IMG_SaveJPG(rgb, out.c_str(), quality) == 0;
    if (!ok) *error = out + ": cannot write the JPEG (" + IMG_GetError() + ")";
    SDL_FreeSurface(rgb);
    return ok;
}

bool scrambleFile(const std::string& in, const std::string& out, std::string* error)
{
    std::vector<unsigned char> bytes;
    if (!readBytes(in, &bytes, error)) return false;
    // Works in place on the whole file in memory, so the output has as many bytes as the input.
    Zephra::PackCodec::codeBigData(bytes.data(), bytes.size());
    return writeBytes(out, bytes.data(), bytes.size(), error);
}

bool readUpdateList(const std::string& xmlPath, std::vector<std::string>* names, std::string* error)
{
    std::vector<unsigned char> bytes;
    if (!readBytes(xmlPath, &bytes, error)) return false;
    engine::SaxParser parser;
    ListReader reader(&parser);
    parser.setDelegate(&reader);
    if (!parser.parseData(reinterpret_cast<const char*>(bytes.data()), bytes.size(), xmlPath)) {
        *error = parser.getError();
        return false;
    }
    // A duplicate is no syntax error, so parseData can succeed while the reader holds an error.
    // *names is replaced only after both checks pass.
    if (!reader.m_error.empty()) {
        *error = xmlPath + reader.m_error;
        return false;
    }
    *names = std::move(reader.m_names);
    return true;
}

bool writeUpdateList(const std::string& sourceXml, const std::string& outXml,
                     const std::vector<std::string>& builtFiles, std::string* error)
{
    std::vector<std::string> names;
    if (!readUpdateList(sourceXml, &names, error)) return false;
    // Holds every path per base name, so that two built files with the same name in different
    // folders are noticed. Such a clash, or a built file that is not listed, matters only if the
    // list asks for that name.
    std::map<std::string, std::vector<std::string>> byBase;
    for (const std::string& f : builtFiles) byBase[baseName(f)].push_back(f);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UpdateFiles>\n";
    for (const std::string& name : names) {
        const auto it = byBase.find(name);
        if (it == byBase.end()) {
            *error = sourceXml + ": " + name + " is listed but the build makes no such file";
            return false;
        }
        if (it->second.size() > 1) {
            *error = sourceXml + ": " + name + " names several built files (" + it->second[0] + ", " +
                     it->second[1] + ")";
            return false;
        }
        // Opened at its end, so tellg gives the file's size without reading it.
        std::ifstream in(it->second[0], std::ios::binary | std::ios::ate);
        if (!in) {
            *error = it->second[0] + ": cannot be read";
            return false;
        }
        const long long size = static_cast<long long>(in.tellg());
        xml << "  <File FileName=\"" << xmlEscape(name) << "\" UnCompressSize=\"" << size << "\" CompressSize=\""
            << size << "\"/>\n";
    }
    xml << "</UpdateFiles>\n";
    const std::string text = xml.str();
    return writeBytes(outXml, text.data(), text.size(), error);
}

} // namespace tools
