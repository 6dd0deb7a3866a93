#include "model/PrintableText.h"

#include <cstdint>

namespace sorine {

namespace {

// What the first byte of a UTF-8 sequence promises: the sequence's length (0 for a byte that
// starts none) and the range its second byte must lie in.
struct Lead {
  size_t length = 0;
  uint8_t low = 0x80, high = 0xBF;
};

Lead leadOf(uint8_t b0) {
  if (b0 < 0x80) return {1};
  if (b0 >= 0xC2 && b0 <= 0xDF) return {2};
  if (b0 == 0xE0) return {3, 0xA0, 0xBF};  // no overlong form
  if (b0 == 0xED) return {3, 0x80, 0x9F};  // no surrogate
  if (b0 >= 0xE1 && b0 <= 0xEF) return {3};
  if (b0 == 0xF0) return {4, 0x90, 0xBF};  // no overlong form
  if (b0 == 0xF4) return {4, 0x80, 0x8F};  // nothing above U+10FFFF
  if (b0 >= 0xF1 && b0 <= 0xF3) return {4};
  return {};
}

// The length of the valid UTF-8 sequence at the start of `s` (not empty), or 0 when it is not
// one: no overlong form, no surrogate, nothing above U+10FFFF.
size_t utf8Length(std::string_view s) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  const Lead lead = leadOf(byte(0));
  if (lead.length <= 1) return lead.length;
  if (s.size() < lead.length || byte(1) < lead.low || byte(1) > lead.high) return 0;
  for (size_t i = 2; i < lead.length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return lead.length;
}

void appendHex(std::string& out, uint8_t b) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[b >> 4];
  out += kDigits[b & 0xF];
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    const size_t length = utf8Length(text.substr(i));
    // U+0080 .. U+009F, the C1 controls, are C2 80 .. C2 9F.
    const bool c1 = length == 2 && b == 0xC2 && static_cast<uint8_t>(text[i + 1]) <= 0x9F;
    if (b == '\n') {
      out += "\\n";
    } else if (b == '\r') {
      out += "\\r";
    } else if (b == '\t') {
      out += "\\t";
    } else if (b < 0x20 || b == 0x7F || length == 0) {
      appendHex(out, b);
    } else if (c1) {
      appendHex(out, b);
      appendHex(out, static_cast<uint8_t>(text[i + 1]));
      i += 2;
      continue;
    } else {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    ++i;
  }
  return out;
}

}  // namespace sorine
