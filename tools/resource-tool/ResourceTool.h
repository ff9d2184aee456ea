#pragma once
// Build steps of the resource folder that need more than a copy
// (docs/content-pipeline.md):
//
// - toJpeg: a picture (PNG or anything SDL2_image reads) -> JPEG. Transparent
//   pixels are laid over black, since JPEG has no alpha.
// - scrambleFile: the resource scramble, done with the game's own codec
//   (Zephra::PackCodec and the build's ZEPHRA_SCRAMBLE_BYTE), so what it
//   writes is exactly what the game's unscrambler reads back.
// - readUpdateList / writeUpdateList: the names in "res/update.xml" and the
//   list the build ships, with both sizes set to each built file's size
//   (the scramble keeps sizes). A name listed twice is an error, as it is for
//   the game.
#include <string>
#include <vector>

namespace tools {

bool toJpeg(const std::string& in, const std::string& out, int quality, std::string* error);

bool scrambleFile(const std::string& in, const std::string& out, std::string* error);

// File names listed by <File FileName="..."/> elements, in order.
bool readUpdateList(const std::string& xmlPath, std::vector<std::string>* names, std::string* error);
// Every listed name must match the base name of exactly one of builtFiles.
bool writeUpdateList(const std::string& sourceXml, const std::string& outXml,
                     const std::vector<std::string>& builtFiles, std::string* error);

} // namespace tools
