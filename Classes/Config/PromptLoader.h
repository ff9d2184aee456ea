#pragma once
// The prompt texts of "Prompt-ch.xml": short messages grouped into numbered
// modules, looked up by (module, id).
//
//   <Prompts>
//     <Module ID="8">
//       <Message ID="513" Text="This stage is locked"/>
//     </Module>
//   </Prompts>
//
// Other elements and all text are ignored; a missing attribute reads as "".
// A Message before any Module, or after a Module whose ID is not a number in
// 0 … 255, aborts the load with ItemIdentityException "Invalid module ID"
// (from the parser's callback, raised again once the parser has returned).
// A repeated module id continues the first one's messages; within a module
// the first message of an id wins. A Message whose ID is outside 0 … 65535 is
// logged and skipped.
#include <map>
#include <string>

#include "engine/formats/SaxParser.h"

namespace Zephra {

class CPromptLoader : public engine::SaxDelegate {
public:
    // Load("Prompt-ch.xml").
    bool LoadConfig();
    // Reads the file through the engine's file utilities; false when it cannot
    // be read or is not well-formed XML (the parser's error is logged).
    bool Load(const std::string& fileName);
    // Parses an XML document held in memory (the fuzz target and tests).
    bool LoadFromData(const char* data, std::size_t size, const std::string& sourceName);

    // "" when the module or the id is not present.
    std::string GetPromptMessage(unsigned char module, unsigned short id) const;
    // Message elements read for the module (duplicates included); 0 when absent.
    unsigned short GetMessageCountByModule(unsigned char module) const;
    bool Verify(unsigned char module, unsigned short id) const;
    // Messages stored, over every module.
    std::size_t getMessageTotal() const;

    void startElement(const std::string& name, const engine::SaxAttributes& attributes) override;
    void endElement(const std::string& name) override;
    void text(const std::string& text) override;

    // Why the last load failed: "<file>:<line>: <cause>" ("" after a success).
    const std::string& getError() const { return m_error; }
    int getErrorLine() const { return m_errorLine; }

private:
    struct Module {
        unsigned short count = 0;
        std::map<unsigned short, std::string> messages;
    };

    bool finishParse(bool parsed, const engine::SaxParser& parser);

    std::map<unsigned char, Module> m_modules;
    int m_currentModule = -1; // -1: no valid module open
    std::string m_error;
    int m_errorLine = 0;
};

} // namespace Zephra
