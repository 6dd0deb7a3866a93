#pragma once
// How commands report a foreseen user error (a full store, a size text out of range, a refused
// file): they return a refusal carrying the message the windows show. Only real failures (a file
// that cannot be written, a text that is no number) throw Error.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace sorine {

// A command's outcome: done, or refused with a message for the user.
class [[nodiscard]] Outcome {
 public:
  static Outcome done() { return Outcome(); }
  static Outcome refused(std::string message) { return Outcome(std::move(message)); }

  bool isDone() const { return !refusal_; }
  explicit operator bool() const { return isDone(); }
  // The message of a refusal; empty when done.
  const std::string& message() const {
    static const std::string none;
    return refusal_ ? *refusal_ : none;
  }

 private:
  Outcome() = default;
  explicit Outcome(std::string message) : refusal_(std::move(message)) {}
  std::optional<std::string> refusal_;
};

// A value, or the refusal that kept it from being made.
template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT: a value converts implicitly
  static Result refused(std::string message) {
    return Result(Outcome::refused(std::move(message)));
  }

  explicit operator bool() const { return std::holds_alternative<T>(state_); }
  const T& value() const { return std::get<T>(state_); }
  T& value() { return std::get<T>(state_); }
  const Outcome& outcome() const {
    static const Outcome kDone = Outcome::done();
    return *this ? kDone : std::get<Outcome>(state_);
  }

 private:
  explicit Result(Outcome refusal) : state_(std::move(refusal)) {}
  std::variant<T, Outcome> state_;
};

}  // namespace sorine
