#pragma once
// Hook through which FileUtils hands every whole-file read to the game before
// returning the bytes (the game unscrambles the resources it lists).
#include <string>
#include <vector>

namespace engine {

class FileListener {
public:
    virtual ~FileListener() = default;

    // Asked for every file FileUtils loads, with the base name (the part after
    // the last "/"). `size` comes in holding the number of bytes read; a value
    // the listener writes back is informational only (decode's result is what
    // the caller gets). Returns true when the file is one it treats.
    virtual bool isFileCompress(const std::string& baseName, unsigned long* size) = 0;

    // Called only for files isFileCompress accepted: turns the stored bytes
    // into the bytes the caller receives.
    virtual std::vector<unsigned char> decode(const std::string& baseName,
                                              std::vector<unsigned char> bytes) = 0;
};

} // namespace engine
