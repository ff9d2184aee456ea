#pragma once
// Event-driven XML reading over expat.
//
// The delegate receives element starts (name and attributes in document
// order), element ends and text. Text between two tags is delivered as ONE
// text() call (expat's pieces are joined), whitespace-only runs included; the
// delegate decides what to ignore. Entities and character references are
// already resolved. Everything reported is UTF-8. A document without an
// encoding declaration is read as UTF-8; a declared UTF-16 or ISO-8859-1
// document is converted. External entities and DTDs are never loaded.
//
// parse(file) reads the file through FileUtils, so search paths and the
// file listener apply. Every parse returns true on success; on failure
// getError() holds "<source>:<line>: <cause>" and getErrorLine() the line
// (0 when the file could not be read).
//
// A delegate may throw: the parse stops at once (no further events), and the
// exception is rethrown from parse()/parseData() after expat has returned, so
// it never crosses expat's C frames.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using SaxAttributes = std::vector<std::pair<std::string, std::string>>;

class SaxDelegate {
public:
    virtual ~SaxDelegate() = default;
    virtual void startElement(const std::string& name, const SaxAttributes& attributes) = 0;
    virtual void endElement(const std::string& name) = 0;
    virtual void text(const std::string& text) = 0;
};

class SaxParser {
public:
    SaxParser() = default;
    explicit SaxParser(SaxDelegate* delegate) : m_delegate(delegate) {}

    // Not owned; must outlive the parse.
    void setDelegate(SaxDelegate* delegate) { m_delegate = delegate; }

    bool parse(const std::string& fileName);
    // `sourceName` only names the document in error messages.
    bool parseData(const char* data, std::size_t size, const std::string& sourceName = "<memory>");
    bool parseString(const std::string& xml, const std::string& sourceName = "<memory>")
    {
        return parseData(xml.data(), xml.size(), sourceName);
    }

    const std::string& getError() const { return m_error; }
    int getErrorLine() const { return m_errorLine; }

    // While a delegate callback runs: the line of the event being delivered
    // (for text, the line where the text began). 0 outside a parse.
    int getCurrentLine() const { return m_currentLine; }

private:
    SaxDelegate* m_delegate = nullptr;
    int m_currentLine = 0;
    std::string m_error;
    int m_errorLine = 0;
};

} // namespace engine
