// Numbers written into the game's texts: the messages, the status panel and the plot lines
// all write them the same plain way.
#pragma once
#include <charconv>
#include <string>
#include <string_view>

#include "base/types.h"

namespace sol {

// A number in plain decimal.
inline std::string num(i32 v) {
    return std::to_string(v);
}
// The same, appended to `s` without a text of its own (the status refresh's buffers).
inline void append_num(std::string& s, i32 v) {
    char buf[12];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}

// A number in plain decimal held in place, without a text of its own: a value for a
// template's placeholder.
class Num {
  public:
    explicit Num(i32 v)
        : len_(std::size_t(std::to_chars(buf_, buf_ + sizeof buf_, v).ptr - buf_)) {}
    operator std::string_view() const { return {buf_, len_}; }

  private:
    char buf_[12];
    std::size_t len_;
};

}  // namespace sol
