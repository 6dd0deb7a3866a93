#include "files/PathDataReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "model/Capacity.h"
#include "model/ConstantText.h"

namespace sorine {

namespace {

constexpr auto kTooManyNodesText =
    ConstantText("一つの形状に入るポイントは") + decimal<kMaxNodes>() + "個までです。";
constexpr auto kCoordinateRangeText = ConstantText(" は -") + decimal<-kMinCoordinate>() + "～" +
                                      decimal<kMaxCoordinate>() + " の範囲外です。";

struct Refusal {
  std::string reason;
};
[[noreturn]] void refuse(std::string reason) {
  throw Refusal{std::move(reason)};
}

struct Point {
  double x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

std::string shortest(double v) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// The canvas pixel the coordinate lies in.
int32_t pixel(double v) {
  const double p = std::floor(v);
  if (!(p >= static_cast<double>(kMinCoordinate) && p <= static_cast<double>(kMaxCoordinate)))
    refuse("座標 " + shortest(v) + kCoordinateRangeText.c_str());
  return static_cast<int32_t>(p);
}

// The characters of path data, read as commands and numbers with their separators.
class Scanner {
 public:
  explicit Scanner(std::string_view d) : d_(d) { skipSpace(); }

  bool atEnd() const { return at_ >= d_.size(); }
  // Whether a number starts here (after the separators already skipped).
  bool atNumber() const {
    if (atEnd()) return false;
    const char c = d_[at_];
    return isDigit(c) || c == '+' || c == '-' || c == '.';
  }
  char command() {
    const char c = d_[at_++];
    skipSpace();
    return c;
  }
  double number();
  Point point(bool relative, Point from) {
    const double x = number(), y = number();
    return relative ? Point{from.x + x, from.y + y} : Point{x, y};
  }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
  }
  void skipSpace() {
    while (!atEnd() && isSpace(d_[at_])) ++at_;
  }
  // White space with at most one comma in it.
  void skipSeparator() {
    skipSpace();
    if (!atEnd() && d_[at_] == ',') ++at_, skipSpace();
  }
  size_t digits() {
    const size_t from = at_;
    while (!atEnd() && isDigit(d_[at_])) ++at_;
    return at_ - from;
  }
  bool at(char c) const { return !atEnd() && d_[at_] == c; }
  [[noreturn]] void garbage() const;

  std::string_view d_;
  size_t at_ = 0;
};

void Scanner::garbage() const {
  if (atEnd()) refuse("パスデータの途中で数値が足りなくなっています。");
  const unsigned char c = static_cast<unsigned char>(d_[at_]);
  if (c < 0x20 || c >= 0x7F) refuse("パスデータとして読めない文字があります。");
  refuse(std::string("パスデータとして読めません（「") + d_[at_] + "」の所）。");
}

double Scanner::number() {
  const size_t start = at_;
  if (at('+') || at('-')) ++at_;
  const size_t whole = digits();
  const size_t fraction = at('.') ? (++at_, digits()) : 0;
  if (whole == 0 && fraction == 0) at_ = start, garbage();
  if (at('e') || at('E')) {
    const size_t mark = at_++;
    if (at('+') || at('-')) ++at_;
    if (digits() == 0) at_ = mark;  // an "e" with no digits is not part of the number
  }
  std::string_view text = d_.substr(start, at_ - start);
  const std::string_view shown = text;
  if (text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error == std::errc::result_out_of_range) {
    // Too small a magnitude reads as zero; too large a one lies outside every coordinate.
    if (text.find("e-") == std::string_view::npos && text.find("E-") == std::string_view::npos)
      refuse("座標 " + std::string(shown) + kCoordinateRangeText.c_str());
    v = 0;
  }
  skipSeparator();
  return v;
}

// The shape being read: its nodes as the segments arrive, and the points the next command
// starts from. Nodes past kMaxNodes are counted, not kept.
class Chain {
 public:
  void start(Point p) {
    start_ = current_ = p;
    addNode(p, p);
  }
  void cubic(Point c1, Point c2, Point to) {
    const int32_t x = pixel(c1.x), y = pixel(c1.y);
    if (count_ <= static_cast<size_t>(kMaxNodes)) nodes_.back().H1X = x, nodes_.back().H1Y = y;
    addNode(c2, to);
    lastControl_ = c2;
    afterCubic_ = true;
  }
  void line(Point to) {
    cubic(current_, to, to);
    afterCubic_ = false;
  }
  void close() {
    if (!(current_ == start_)) line(start_);
  }
  // The first control point of a smooth cubic: the last one reflected through the current point.
  Point reflected() const {
    if (!afterCubic_) return current_;
    return {2 * current_.x - lastControl_.x, 2 * current_.y - lastControl_.y};
  }
  Point current() const { return current_; }
  void endCommand(bool cubic) { afterCubic_ = afterCubic_ && cubic; }

  std::vector<TBItem> finish();

 private:
  void addNode(Point h0, Point anchor) {
    TBItem n;
    n.X = pixel(anchor.x), n.Y = pixel(anchor.y);
    n.H0X = pixel(h0.x), n.H0Y = pixel(h0.y);
    n.H1X = n.X, n.H1Y = n.Y;
    if (++count_ <= static_cast<size_t>(kMaxNodes)) nodes_.push_back(n);
    current_ = anchor;
  }

  std::vector<TBItem> nodes_;
  size_t count_ = 0;
  Point start_, current_, lastControl_;
  bool afterCubic_ = false;
};

// `h` mirrored through the anchor `a`, kept within int32.
int32_t mirror(int32_t a, int32_t h) {
  const int64_t m = 2 * int64_t{a} - h;
  return static_cast<int32_t>(m < kMinCoordinate ? kMinCoordinate
                                                 : (m > kMaxCoordinate ? kMaxCoordinate : m));
}

void setKind(TBItem& n) {
  const bool onAnchor = n.H0X == n.X && n.H0Y == n.Y && n.H1X == n.X && n.H1Y == n.Y;
  const bool mirrored =
      int64_t{n.H0X} + n.H1X == 2 * int64_t{n.X} && int64_t{n.H0Y} + n.H1Y == 2 * int64_t{n.Y};
  n.Kind = onAnchor ? nkNone : nkBoth;
  n.Split = onAnchor || !mirrored ? 1 : 0;
}

std::vector<TBItem> Chain::finish() {
  if (count_ > static_cast<size_t>(kMaxNodes))
    refuse(tooManyNodesReason(static_cast<long long>(count_)));
  TBItem& first = nodes_.front();
  first.H0X = mirror(first.X, first.H1X), first.H0Y = mirror(first.Y, first.H1Y);
  TBItem& last = nodes_.back();
  if (nodes_.size() > 1) last.H1X = mirror(last.X, last.H0X), last.H1Y = mirror(last.Y, last.H0Y);
  for (TBItem& n : nodes_) setKind(n);
  return std::move(nodes_);
}

// One command letter with its arguments, repeated while numbers follow.
void lines(Scanner& in, Chain& chain, char axis, bool relative) {
  do {
    Point to = chain.current();
    if (axis == 'H') {
      to.x = relative ? to.x + in.number() : in.number();
    } else if (axis == 'V') {
      to.y = relative ? to.y + in.number() : in.number();
    } else {
      to = in.point(relative, to);
    }
    chain.line(to);
  } while (in.atNumber());
}

void cubics(Scanner& in, Chain& chain, bool smooth, bool relative) {
  do {
    const Point from = chain.current();
    const Point c1 = smooth ? chain.reflected() : in.point(relative, from);
    const Point c2 = in.point(relative, from);
    chain.cubic(c1, c2, in.point(relative, from));
  } while (in.atNumber());
}

void apply(Scanner& in, Chain& chain, char command) {
  const bool relative = command >= 'a' && command <= 'z';
  const char upper = relative ? static_cast<char>(command - 'a' + 'A') : command;
  switch (upper) {
    case 'M':
      refuse("形状は一続きの線です。パスデータに移動（M）が二つ以上あります。");
    case 'Z':
      chain.close();
      break;
    case 'L':
    case 'H':
    case 'V':
      lines(in, chain, upper, relative);
      break;
    case 'C':
    case 'S':
      cubics(in, chain, upper == 'S', relative);
      break;
    case 'Q':
    case 'T':
      refuse(std::string("2次ベジェ曲線（") + command +
             "）は形状にできません。形状は3次ベジェ曲線と直線でできています。");
    case 'A':
      refuse(std::string("円弧（") + command +
             "）は形状にできません。形状は3次ベジェ曲線と直線でできています。");
    default:
      refuse(std::string("パスデータとして読めません（「") + command + "」の所）。");
  }
  chain.endCommand(upper == 'C' || upper == 'S');
}

std::vector<TBItem> parse(std::string_view data) {
  Scanner in(data);
  if (in.atEnd()) refuse("パスデータがありません。");
  const char first = in.command();
  if (first != 'M' && first != 'm') refuse("パスデータが移動（M）で始まっていません。");
  Chain chain;
  chain.start(in.point(false, {}));  // a relative moveto at the start is absolute
  if (in.atNumber()) lines(in, chain, 'L', first == 'm');
  while (!in.atEnd()) {
    const char command = in.command();
    if (static_cast<unsigned char>(command) < 0x20 || static_cast<unsigned char>(command) >= 0x7F)
      refuse("パスデータとして読めない文字があります。");
    apply(in, chain, command);
  }
  return chain.finish();
}

}  // namespace

std::string tooManyNodesReason(long long count) {
  return "ポイントが " + std::to_string(count) + " 個あります。" + kTooManyNodesText.c_str();
}

Result<std::vector<TBItem>> readPathData(std::string_view data) {
  try {
    return parse(data);
  } catch (const Refusal& refusal) {
    return Result<std::vector<TBItem>>::refused(refusal.reason);
  }
}

}  // namespace sorine
