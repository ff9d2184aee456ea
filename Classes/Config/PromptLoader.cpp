/*
 * Collects prompt texts from an XML document through SAX callbacks and serves them by module and
 * message id. Both load methods reset the current module, run the parser with this object as its
 * delegate, and end in finishParse. During parsing, startElement remembers the last Module element
 * and files each following Message under it. Stored modules are not cleared between loads, so a
 * later load adds to them and texts already present stay.
 */
#include "Classes/Config/PromptLoader.h"

#include <cerrno>
#include <cstdlib>

#include "Classes/Config/Exception.h"
#include "Classes/Config/SaxAttribute.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"

namespace Zephra {

namespace {
// A decimal id within [0, max]; an empty text is 0. -1 when it is not one.
long parseId(const std::string& text, long max)
{
    // An element without an ID attribute is therefore filed under 0, not rejected.
    if (text.empty()) return 0;
    // strtol sets errno on overflow but does not clear it on success, so an old error would make a
    // valid id look bad.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || value < 0 || value > max) return -1;
    return value;
}
} // namespace

bool CPromptLoader::LoadConfig()
{
    return Load("Prompt-ch.xml");
}

bool CPromptLoader::Load(const std::string& fileName)
{
    engine::SaxParser parser(this);
    // A module left open by an earlier load must not take in Message elements that come before the
    // first Module here.
    m_currentModule = -1;
    return finishParse(parser.parse(fileName), parser);
}

bool CPromptLoader::LoadFromData(const char* data, std::size_t size, const std::string& sourceName)
{
    engine::SaxParser parser(this);
    m_currentModule = -1;
    return finishParse(parser.parseData(data, size, sourceName), parser);
}

bool CPromptLoader::finishParse(bool parsed, const engine::SaxParser& parser)
{
    // A success wipes the error of an earlier load. When a callback's exception leaves the parser
    // call, this method is not reached and the old error stays.
    m_error = parsed ? std::string() : parser.getError();
    m_errorLine = parsed ? 0 : parser.getErrorLine();
    if (!parsed) gameLog(LML_INFO, "CPromptLoader::Load: %s", parser.getError().c_str());
    return parsed;
}

void CPromptLoader::startElement(const std::string& name, const engine::SaxAttributes& attributes)
{
    if (name == "Module") {
        const long id = parseId(saxAttribute(attributes, "ID"), 255);
        if (id < 0) {
            gameLog(LML_INFO, "CPromptLoader::startElement: module ID \"%s\" is not in 0 ... 255",
                        saxAttribute(attributes, "ID").c_str());
            // Closing the module makes a Message that follows raise, so it cannot land in the
            // previous module.
            m_currentModule = -1;
            return;
        }
        m_currentModule = static_cast<int>(id);
        // emplace leaves an existing module untouched, so a repeated id keeps its count and
        // messages.
        m_modules.emplace(static_cast<unsigned char>(id), Module());
    } else if (name == "Message") {
        if (m_currentModule < 0) {
            ZEPHRA_EXCEPT(ItemIdentityException, "Invalid module ID", "CPromptLoader::startElement");
        }
        Module& module = m_modules[static_cast<unsigned char>(m_currentModule)];
        const long id = parseId(saxAttribute(attributes, "ID"), 65535);
        if (id < 0) {
            gameLog(LML_INFO, "CPromptLoader::startElement: message ID \"%s\" is not in 0 ... 65535",
                        saxAttribute(attributes, "ID").c_str());
            return;
        }
        // The count stops at 65535 instead of wrapping to 0. It rises before the insert, so two
        // messages with id 7 count as 2 although only the first text is stored.
        if (module.count < 65535) ++module.count;
        module.messages.emplace(static_cast<unsigned short>(id), saxAttribute(attributes, "Text"));
    }
}

// The end tag does not close a module; it stays current until the next Module element.
void CPromptLoader::endElement(const std::string&) {}

void CPromptLoader::text(const std::string&) {}

std::string CPromptLoader::GetPromptMessage(unsigned char module, unsigned short id) const
{
    auto m = m_modules.find(module);
    if (m == m_modules.end()) return std::string();
    auto it = m->second.messages.find(id);
    return it == m->second.messages.end() ? std::string() : it->second;
}

unsigned short CPromptLoader::GetMessageCountByModule(unsigned char module) const
{
    auto m = m_modules.find(module);
    return m == m_modules.end() ? 0 : m->second.count;
}

bool CPromptLoader::Verify(unsigned char, unsigned short) const
{
    return true;
}

std::size_t CPromptLoader::getMessageTotal() const
{
    std::size_t total = 0;
    for (const auto& m : m_modules) total += m.second.messages.size();
    return total;
}

} // namespace Zephra
