#include "base/words.h"

namespace sol {

void fill_into(std::string& out, std::string_view tmpl, std::initializer_list<Arg> args) {
    std::size_t from = 0;
    while (from < tmpl.size()) {
        const std::size_t open = tmpl.find('{', from);
        if (open == std::string_view::npos) break;
        const std::size_t close = tmpl.find('}', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view name = tmpl.substr(open + 1, close - open - 1);
        const Arg* found = nullptr;
        for (const Arg& a : args)
            if (a.name == name) found = &a;
        out.append(tmpl.substr(from, (found ? open : close + 1) - from));
        if (found) out.append(found->value);
        from = close + 1;
    }
    out.append(tmpl.substr(from));
}

std::string fill(std::string_view tmpl, std::initializer_list<Arg> args) {
    std::string out;
    out.reserve(tmpl.size() + 16);
    fill_into(out, tmpl, args);
    return out;
}

}  // namespace sol
