/*
 * Runs an expat parser over a buffer and turns its C callbacks into SaxDelegate calls. parse()
 * loads the file's bytes for parseData(), which creates a parser for that one call, registers the
 * handlers and feeds the bytes in. The handlers share a ParseState: onText only collects, and the
 * next tag flushes the joined text before its own event, so the delegate sees document order. The
 * first exception is kept in that state and rethrown once the parser is freed.
 */
#include "engine/formats/SaxParser.h"

#include <algorithm>
#include <climits>
#include <exception>

#include <expat.h>

#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Shared with expat's callbacks. Every callback catches everything: nothing
// may unwind through the C library.
struct ParseState {
    XML_Parser parser = nullptr;
    SaxDelegate* delegate = nullptr;
    // Points at SaxParser::m_currentLine, so getCurrentLine() is right while the delegate runs.
    int* currentLine = nullptr;
    std::string pendingText;
    int pendingTextLine = 0;
    std::exception_ptr error;
};

int parserLine(const ParseState* s)
{
    return static_cast<int>(XML_GetCurrentLineNumber(s->parser));
}

template <typename Fn>
void guarded(ParseState* s, Fn&& fn)
{
    // Expat can still deliver a callback after XML_StopParser, such as the end of <a/> when its
    // start threw. This test drops it.
    if (s->error) return;
    try {
        fn();
    } catch (...) {
        s->error = std::current_exception();
        // XML_FALSE makes the stop final: XML_Parse returns an error status, which ends the
        // feeding loop.
        XML_StopParser(s->parser, XML_FALSE);
    }
}

void flushText(ParseState* s)
{
    if (s->pendingText.empty()) return;
    std::string text;
    // Emptied before the delegate is called, so the run cannot be delivered twice.
    text.swap(s->pendingText);
    *s->currentLine = s->pendingTextLine;
    if (s->delegate) s->delegate->text(text);
}

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** atts)
{
    auto* s = static_cast<ParseState*>(user);
    guarded(s, [&] {
        flushText(s);
        *s->currentLine = parserLine(s);
        SaxAttributes attributes;
        // Expat passes names and values alternating in one array that ends with a null name.
        for (const XML_Char** a = atts; a && a[0]; a += 2) attributes.emplace_back(a[0], a[1]);
        if (s->delegate) s->delegate->startElement(name, attributes);
    });
}

void XMLCALL onEnd(void* user, const XML_Char* name)
{
    auto* s = static_cast<ParseState*>(user);
    guarded(s, [&] {
        flushText(s);
        *s->currentLine = parserLine(s);
        if (s->delegate) s->delegate->endElement(name);
    });
}

void XMLCALL onText(void* user, const XML_Char* text, int len)
{
    auto* s = static_cast<ParseState*>(user);
    guarded(s, [&] {
        // Only the first piece of a run sets the line; later pieces just extend the text.
        if (s->pendingText.empty()) s->pendingTextLine = parserLine(s);
        s->pendingText.append(text, static_cast<std::size_t>(len));
    });
}

} // namespace

bool SaxParser::parse(const std::string& fileName)
{
    std::vector<unsigned char> data;
    if (!FileUtils::getInstance()->readFileData(fileName, &data)) {
        m_error = fileName + ":0: cannot read the file";
        m_errorLine = 0;
        return false;
    }
    return parseData(reinterpret_cast<const char*>(data.data()), data.size(), fileName);
}

bool SaxParser::parseData(const char* data, std::size_t size, const std::string& sourceName)
{
    m_error.clear();
    m_errorLine = 0;

    ParseState state;
    state.delegate = m_delegate;
    state.currentLine = &m_currentLine;
    state.parser = XML_ParserCreate(nullptr);
    if (!state.parser) {
        m_error = sourceName + ":0: out of memory";
        return false;
    }
    XML_SetUserData(state.parser, &state);
    XML_SetElementHandler(state.parser, onStart, onEnd);
    XML_SetCharacterDataHandler(state.parser, onText);

    // Feed in pieces expat's int length can hold.
    XML_Status status = XML_STATUS_OK;
    std::size_t offset = 0;
    // The body runs at least once, so empty input still gets its final XML_Parse call and is
    // reported as an error.
    do {
        // The limit is 1073741823 bytes: 3000000000 bytes go in as three pieces, and only the
        // third is marked last.
        const std::size_t piece = std::min<std::size_t>(size - offset, INT_MAX / 2);
        const bool last = offset + piece == size;
        status = XML_Parse(state.parser, data + offset, static_cast<int>(piece), last ? XML_TRUE : XML_FALSE);
        offset += piece;
    } while (status == XML_STATUS_OK && offset < size);

    // Reset before the error paths, so it is 0 even when an exception leaves this method.
    m_currentLine = 0;
    if (state.error) {
        const int line = static_cast<int>(XML_GetCurrentLineNumber(state.parser));
        XML_ParserFree(state.parser);
        m_errorLine = line;
        m_error = sourceName + ":" + std::to_string(line) + ": stopped by an exception";
        std::rethrow_exception(state.error);
    }
    bool ok = status == XML_STATUS_OK;
    if (!ok) {
        m_errorLine = static_cast<int>(XML_GetCurrentLineNumber(state.parser));
        m_error = sourceName + ":" + std::to_string(m_errorLine) + ": " +
                  XML_ErrorString(XML_GetErrorCode(state.parser));
    }
    XML_ParserFree(state.parser);
    return ok;
}

} // namespace engine
