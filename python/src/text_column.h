#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace raylith::python {

// One text per element, packed end to end: a million short texts in a few
// large blocks rather than a million strings of their own, which would cost
// more in memory traffic than the rods behind them.
class TextColumn {
 public:
  void Add(std::string_view text) {
    chars_.append(text);
    ends_.push_back(chars_.size());
  }
  std::size_t size() const { return ends_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(chars_).substr(begin, ends_[i] - begin);
  }
  void Reserve(std::size_t texts, std::size_t chars) {
    ends_.reserve(texts);
    chars_.reserve(chars);
  }

 private:
  std::string chars_;
  std::vector<std::size_t> ends_;
};

}  // namespace raylith::python
