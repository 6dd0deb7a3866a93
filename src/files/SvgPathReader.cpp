#include "files/SvgPathReader.h"

#include <charconv>
#include <cstdint>
#include <system_error>
#include <utility>

namespace sorine {

namespace {

constexpr const char* kBroken = "SVG の書き方が壊れています。";

struct Refusal {
  std::string reason;
};
[[noreturn]] void refuse(std::string reason) {
  throw Refusal{std::move(reason)};
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The name without its namespace prefix ("svg:path" -> "path").
std::string_view localName(std::string_view name) {
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void appendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18 & 0x07));
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// One character reference or predefined entity, without its '&' and ';'.
void appendReference(std::string& out, std::string_view ref) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [name, c] : kNamed)
    if (ref == name) return void(out += c);
  if (ref.size() < 2 || ref[0] != '#') refuse(kBroken);
  const bool hex = ref[1] == 'x' || ref[1] == 'X';
  const std::string_view digits = ref.substr(hex ? 2 : 1);
  uint32_t c = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), c, hex ? 16 : 10);
  if (error != std::errc() || end != digits.data() + digits.size() || c > 0x10FFFF) refuse(kBroken);
  appendUtf8(out, c);
}

// An attribute value with its references resolved.
std::string resolved(std::string_view raw) {
  std::string out;
  for (size_t at = 0; at < raw.size();) {
    if (raw[at] != '&') {
      out += raw[at++];
      continue;
    }
    const size_t end = raw.find(';', at);
    if (end == std::string_view::npos) refuse(kBroken);
    appendReference(out, raw.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return out;
}

// The start tags of a document, one after another, with their names and attributes.
class Markup {
 public:
  explicit Markup(std::string_view s) : s_(s) {}

  // Moves into the next start tag; false at the end. Comments, character data sections,
  // declarations, processing instructions and end tags are passed over.
  bool nextElement();
  // The element's name, read right after nextElement().
  std::string_view name() { return token(); }
  // The tag's next attribute; false at the tag's end.
  bool attribute(std::string_view& name, std::string& value);

 private:
  bool startsHere(std::string_view s) const { return s_.substr(at_).starts_with(s); }
  void skipPast(std::string_view end) {
    const size_t found = s_.find(end, at_);
    if (found == std::string_view::npos) refuse(kBroken);
    at_ = found + end.size();
  }
  void skipSpace() {
    while (at_ < s_.size() && isSpace(s_[at_])) ++at_;
  }
  std::string_view token() {
    const size_t from = at_;
    while (at_ < s_.size() && !isSpace(s_[at_]) && s_[at_] != '=' && s_[at_] != '/' &&
           s_[at_] != '>')
      ++at_;
    if (at_ == from) refuse(kBroken);
    return s_.substr(from, at_ - from);
  }

  std::string_view s_;
  size_t at_ = 0;
};

bool Markup::nextElement() {
  for (;;) {
    const size_t open = s_.find('<', at_);
    if (open == std::string_view::npos) return false;
    at_ = open + 1;
    if (startsHere("!--")) {
      skipPast("-->");
    } else if (startsHere("![CDATA[")) {
      skipPast("]]>");
    } else if (startsHere("?")) {
      skipPast("?>");
    } else if (startsHere("!") || startsHere("/")) {
      skipPast(">");
    } else {
      return true;
    }
  }
}

bool Markup::attribute(std::string_view& name, std::string& value) {
  skipSpace();
  if (startsHere(">")) return ++at_, false;
  if (startsHere("/>")) return at_ += 2, false;
  name = token();
  skipSpace();
  if (!startsHere("=")) refuse(kBroken);
  ++at_;
  skipSpace();
  if (!startsHere("\"") && !startsHere("'")) refuse(kBroken);
  const char quote = s_[at_++];
  const size_t end = s_.find(quote, at_);
  if (end == std::string_view::npos) refuse(kBroken);
  value = resolved(s_.substr(at_, end - at_));
  at_ = end + 1;
  return true;
}

std::string pathOf(std::string_view svg) {
  Markup markup(svg);
  bool isSvg = false;
  int paths = 0;
  std::string data;
  while (markup.nextElement()) {
    const std::string_view element = localName(markup.name());
    isSvg = isSvg || element == "svg";
    paths += element == "path";
    std::string_view name;
    std::string value;
    while (markup.attribute(name, value)) {
      if (localName(name) == "transform")
        refuse("移動や拡大（transform）を含む SVG は張り付けられません。");
      if (element == "path" && paths == 1 && name == "d") data = std::move(value);
    }
  }
  if (!isSvg) refuse("SVG として読めません。");
  if (paths == 0) refuse("SVG に形状（path）がありません。");
  if (paths > 1)
    refuse("SVG に形状（path）が " + std::to_string(paths) +
           " 個あります。一度に張り付けられるのは一つです。");
  return data;
}

}  // namespace

Result<std::string> svgPathOf(std::string_view svg) {
  try {
    return pathOf(svg);
  } catch (const Refusal& refusal) {
    return Result<std::string>::refused(refusal.reason);
  }
}

}  // namespace sorine
