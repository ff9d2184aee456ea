/*
 * Builds the data-error exceptions and their report text, and writes that text to the log at
 * construction. The derived classes only pass a fixed number and type name to the longer base
 * constructor, which does the logging. The text is assembled once in getFullDescription, cached in
 * m_fullDesc and shared by the log call and what().
 */
#include "Classes/Config/Exception.h"

#include "Classes/Support/LogManager.h"

namespace Zephra {

Exception::Exception(int number, const std::string& description, const std::string& source)
    : m_number(number), m_typeName("Exception"), m_description(description), m_source(source), m_line(0)
{
}

// A null type name or file becomes an empty string, since building a std::string from a null
// pointer is undefined. The type name comes in as an argument because a virtual call made here
// would not reach the derived class.
Exception::Exception(int number, const std::string& description, const std::string& source,
                     const char* typeName, const char* file, long line)
    : m_number(number),
      m_typeName(typeName != nullptr ? typeName : ""),
      m_description(description),
      m_source(source),
      m_file(file != nullptr ? file : ""),
      m_line(line)
{
    // Without a line there is no raise site to report and nothing is logged. Copies go through the
    // defaulted copy constructor, so copying an exception does not log it again.
    if (m_line > 0) {
        LogManager* logs = LogManager::shareLogManager();
        if (logs->isExceptionLogging()) {
            // File only: the console gets the uncaught exception's own report.
            logs->logMessage(getFullDescription(), LML_ERROR, true);
        }
    }
}

const std::string& Exception::getFullDescription() const
{
    // Empty means not built yet; finished text starts with "GAME EXCEPTION(" and so is never
    // empty.
    if (m_fullDesc.empty()) {
        std::string desc = "GAME EXCEPTION(";
        desc += std::to_string(m_number);
        desc += ':';
        desc += m_typeName;
        desc += "): ";
        desc += m_description;
        desc += " in ";
        desc += m_source;
        if (m_line > 0) {
            desc += " at ";
            desc += m_file;
            desc += " (line ";
            desc += std::to_string(m_line);
            desc += ')';
        }
        m_fullDesc = std::move(desc);
    }
    return m_fullDesc;
}

const char* Exception::what() const noexcept
{
    // The pointer leads into m_fullDesc, so it must not be used after this object is gone.
    return getFullDescription().c_str();
}

InvalidParametersException::InvalidParametersException(const std::string& description, const std::string& source,
                                                       const char* file, long line)
    : Exception(ERR_INVALIDPARAMS, description, source, "InvalidParametersException", file, line)
{
}

ItemIdentityException::ItemIdentityException(const std::string& description, const std::string& source,
                                             const char* file, long line)
    : Exception(ERR_ITEM_NOT_FOUND, description, source, "ItemIdentityException", file, line)
{
}

FileNotFoundException::FileNotFoundException(const std::string& description, const std::string& source,
                                             const char* file, long line)
    : Exception(ERR_FILE_NOT_FOUND, description, source, "FileNotFoundException", file, line)
{
}

InternalErrorException::InternalErrorException(const std::string& description, const std::string& source,
                                               const char* file, long line)
    : Exception(ERR_INTERNAL_ERROR, description, source, "InternalErrorException", file, line)
{
}

} // namespace Zephra
