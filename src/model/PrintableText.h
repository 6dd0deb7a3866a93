#pragma once
// Text for a terminal: file names come from the user and may hold bytes that a terminal would
// act on (escape sequences, a newline that splits a one-line report) or that are no UTF-8.

#include <string>
#include <string_view>

namespace sorine {

// `text` with every control character (C0, DEL, and C1 in UTF-8) and every byte that is not part
// of valid UTF-8 written as an escape: "\n", "\r", "\t", or "\xHH" for each byte. Everything else,
// Japanese included, is kept as it is.
std::string printable(std::string_view text);

}  // namespace sorine
