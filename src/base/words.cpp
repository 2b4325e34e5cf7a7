/*
 * Fills {name} placeholders by scanning a template from brace to brace and appending to the
 * caller's string. The free fill_into() scans at each call; Filler keeps the pieces of one scan
 * and replays them with the current values. An opening brace without a closing one ends the scan,
 * and the rest is text.
 */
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
        // An unknown name is copied with its braces: given only n as 5, "{x}{n}" yields "{x}5".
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

void Filler::fill_into(std::string& out, const char* tmpl, std::initializer_list<Arg> args) {
    // Templates are told apart by address, not content, and the pieces view their characters, so
    // the text must stay alive and unchanged between calls.
    if (tmpl != cut_for_ || args.size() != arity_) {
        // the same cut as fill_into's: a brace that opens no known placeholder is text
        pieces_.clear();
        const std::string_view t(tmpl);
        std::size_t from = 0, text_from = 0;
        while (from < t.size()) {
            const std::size_t open = t.find('{', from);
            if (open == std::string_view::npos) break;
            const std::size_t close = t.find('}', open + 1);
            if (close == std::string_view::npos) break;
            const std::string_view name = t.substr(open + 1, close - open - 1);
            int found = -1, i = 0;
            for (const Arg& a : args) {
                if (a.name == name) found = i;
                ++i;
            }
            if (found >= 0) {
                pieces_.push_back({t.substr(text_from, open - text_from), found});
                // Moves only on a match, so unknown placeholders join the next piece: "{x}{n}"
                // gives "{x}" with argument 0, then an empty tail.
                text_from = close + 1;
            }
            from = close + 1;
        }
        pieces_.push_back({t.substr(text_from), -1});
        cut_for_ = tmpl;
        arity_ = args.size();
    }
    const Arg* a = args.begin();
    for (const Piece& p : pieces_) {
        out.append(p.text);
        if (p.arg >= 0) out.append(a[p.arg].value);
    }
}

}  // namespace sol
