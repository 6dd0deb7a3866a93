#pragma once
// Whole-file reads and writes that report every failure with the file's name and the reason.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sorine {

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so an
// earlier file of that name survives any failure. Throws Error.
void writeFileSafely(const std::string& path, const std::vector<uint8_t>& bytes);
// The whole file. Throws Error.
std::vector<uint8_t> readWholeFile(const std::string& path);
// At most the first maxBytes bytes of the file, so that a huge file chosen by mistake is not
// read in full. Throws Error.
std::vector<uint8_t> readFileStart(const std::string& path, size_t maxBytes);

}  // namespace sorine
