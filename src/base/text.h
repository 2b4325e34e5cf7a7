// Numbers written into the game's texts: the messages, the status panel and the plot lines
// all write them the same plain way.
#pragma once
#include <charconv>
#include <string>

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

}  // namespace sol
