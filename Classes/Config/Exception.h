#pragma once
// The game's exception family for data errors (missing file, bad field,
// unknown id).
//
// Every exception carries a number, a type name, a description, the source
// (the operation that raised it, e.g. "CMonsterTeamloader::getMonsterTeamCfg")
// and the source file and line of the raise site (line 0 = not given).
//
// getFullDescription() is
//   "GAME EXCEPTION(" number ":" type "): " description " in " source
// followed, when line > 0, by " at " file " (line " line ")".
//
// Constructing one with a file and a line writes the full description to the
// default log at level Error, to the log file only (not the console), while
// the log manager's exception logging is on (the default). Nothing in the game
// catches these: a raised one ends the process after it has been logged.
//
// Raise with the macro so file and line are filled in:
//   ZEPHRA_EXCEPT(ItemIdentityException, "specified lvl doesn't exist!",
//                 "CMonsterTeamloader::getMonsterTeamCfg");
#include <exception>
#include <string>

namespace Zephra {

class Exception : public std::exception {
public:
    enum ExceptionCodes {
        ERR_INVALIDPARAMS = 2,
        ERR_ITEM_NOT_FOUND = 5,
        ERR_FILE_NOT_FOUND = 6,
        ERR_INTERNAL_ERROR = 7,
    };

    Exception(int number, const std::string& description, const std::string& source);
    Exception(int number, const std::string& description, const std::string& source,
              const char* typeName, const char* file, long line);
    ~Exception() override = default;
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;

    int getNumber() const { return m_number; }
    const std::string& getTypeName() const { return m_typeName; }
    const std::string& getDescription() const { return m_description; }
    const std::string& getSource() const { return m_source; }
    const std::string& getFile() const { return m_file; }
    long getLine() const { return m_line; }

    // Built on first request and kept.
    const std::string& getFullDescription() const;
    // The full description.
    const char* what() const noexcept override;

private:
    int m_number;
    std::string m_typeName;
    std::string m_description;
    std::string m_source;
    std::string m_file;
    long m_line;
    mutable std::string m_fullDesc;
};

class InvalidParametersException : public Exception {
public:
    InvalidParametersException(const std::string& description, const std::string& source,
                               const char* file = "", long line = 0);
};

class ItemIdentityException : public Exception {
public:
    ItemIdentityException(const std::string& description, const std::string& source,
                          const char* file = "", long line = 0);
};

class FileNotFoundException : public Exception {
public:
    FileNotFoundException(const std::string& description, const std::string& source,
                          const char* file = "", long line = 0);
};

class InternalErrorException : public Exception {
public:
    InternalErrorException(const std::string& description, const std::string& source,
                           const char* file = "", long line = 0);
};

} // namespace Zephra

// throw Zephra::<type>(description, source) with this file and line.
#define ZEPHRA_EXCEPT(type, description, source) \
    throw ::Zephra::type((description), (source), __FILE__, __LINE__)
