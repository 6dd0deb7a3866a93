#pragma once
// Texts joined at compile time from string literals and constant numbers, for a message that
// names a bound of Capacity.h and is still a plain C string:
//   constexpr auto kText = ConstantText("1から") + decimal<kMaxCanvasSide>() + "まで";
//   kText.c_str()  // "1から10000まで"

#include <cstddef>

namespace sorine {

// N - 1 characters and a terminating zero.
template <size_t N>
struct ConstantText {
  char chars[N] = {};

  constexpr ConstantText() = default;
  constexpr ConstantText(const char (&literal)[N]) {  // NOLINT: a literal converts implicitly
    for (size_t i = 0; i < N; ++i) chars[i] = literal[i];
  }
  constexpr const char* c_str() const { return chars; }
};

template <size_t A, size_t B>
constexpr ConstantText<A + B - 1> operator+(const ConstantText<A>& a, const ConstantText<B>& b) {
  ConstantText<A + B - 1> joined;
  for (size_t i = 0; i + 1 < A; ++i) joined.chars[i] = a.chars[i];
  for (size_t i = 0; i < B; ++i) joined.chars[A - 1 + i] = b.chars[i];
  return joined;
}
template <size_t A, size_t B>
constexpr ConstantText<A + B - 1> operator+(const ConstantText<A>& a, const char (&b)[B]) {
  return a + ConstantText<B>(b);
}

// The decimal digits of a number that is not negative.
template <long long V>
constexpr auto decimal() {
  static_assert(V >= 0);
  constexpr size_t digits = [] {
    size_t n = 1;
    for (long long v = V; v >= 10; v /= 10) ++n;
    return n;
  }();
  ConstantText<digits + 1> text;
  long long v = V;
  for (size_t i = digits; i-- > 0; v /= 10) text.chars[i] = static_cast<char>('0' + v % 10);
  return text;
}

}  // namespace sorine
