#pragma once
// Whole-file reads and writes that report every failure with the file's name and the reason.

#include <cstdint>
#include <string>
#include <vector>

namespace sorine {

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so an
// earlier file of that name survives any failure. Throws Error.
void writeFileSafely(const std::string& path, const std::vector<uint8_t>& bytes);
// The whole file. Throws Error.
std::vector<uint8_t> readWholeFile(const std::string& path);

}  // namespace sorine
