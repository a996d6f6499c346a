#pragma once

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace cli {

// Walks a program's arguments as "--name value" pairs, the names from a known list, and flags
// ("--name" alone, from a list of their own); "--help" or "-h" asks for the usage and ends the walk.
class OptionReader {
 public:
  struct Option {
    std::string_view name;
    std::string_view value;
  };

  OptionReader(int argc, char** argv, std::span<const std::string_view> known,
               std::span<const std::string_view> flags = {})
      : argc_(argc), argv_(argv), known_(known), flags_(flags) {}

  // The next option with its value (empty for a flag); nothing at the end, on "--help" or on a
  // wrong argument.
  std::optional<Option> next() {
    if (next_ >= argc_) {
      finished_ = true;
      return std::nullopt;
    }
    const std::string_view name = argv_[next_++];
    if (name == "--help" || name == "-h") return std::nullopt;
    if (std::find(flags_.begin(), flags_.end(), name) != flags_.end()) return Option{name, {}};
    if (std::find(known_.begin(), known_.end(), name) == known_.end()) {
      error_ = "unknown option " + std::string(name);
      return std::nullopt;
    }
    const std::optional<std::string_view> value = extraValue();
    if (!value) {
      error_ = "missing value after " + std::string(name);
      return std::nullopt;
    }
    return Option{name, *value};
  }

  // One more value for the option just read, for options that take two.
  std::optional<std::string_view> extraValue() {
    if (next_ >= argc_) return std::nullopt;
    return std::string_view(argv_[next_++]);
  }

  // Whether every argument was read: false after "--help" or a wrong argument.
  bool finished() const { return finished_; }
  // What was wrong; empty when the usage was asked for.
  const std::string& error() const { return error_; }

  // The whole text as a number of that type, nothing when it is not one or does not fit.
  template <class Number>
  static std::optional<Number> number(std::string_view text) {
    Number value{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }

 private:
  int argc_;
  char** argv_;
  std::span<const std::string_view> known_;
  std::span<const std::string_view> flags_;
  int next_ = 1;
  bool finished_ = false;
  std::string error_;
};

}  // namespace cli
