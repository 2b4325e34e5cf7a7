// The game's own words in the language being played. Every text the game shows is written
// in the code in Japanese, exactly as the game shows it, and that text is its key in the
// catalogue (po/solberion.pot, extracted by xgettext). Japanese costs nothing: with no
// catalogue the key itself is the text, with no lookup.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Marks a text for the catalogue where it is kept rather than shown at once (a row of a
// table, a caption the rules read as state): it is translated where it is shown.
#define N_(text) text

namespace sol {

// The port through which the translation reaches the rules; nullptr is Japanese.
struct Words {
    virtual ~Words() = default;
    // The text for `key` in the language played, or `key` itself when it has no entry.
    virtual const char* look_up(const char* key) const = 0;
};

inline const char* tr(const Words* words, const char* key) {
    return words ? words->look_up(key) : key;
}

// A value for the placeholder {name} of a template.
struct Arg {
    std::string_view name;
    std::string_view value;
};

// The template with each {name} replaced by its value: one sentence a translator sees whole
// and may reorder. A brace that opens no known placeholder is kept as it stands.
std::string fill(std::string_view tmpl, std::initializer_list<Arg> args);
// The same, appended to `out`.
void fill_into(std::string& out, std::string_view tmpl, std::initializer_list<Arg> args);

// fill_into for a template filled over and over at one place (the status refresh, every
// 10 ms): the template is cut into its pieces once, and again only when another template
// comes (the language changed), so a fill is a few appends. The arguments come in the same
// order at every call.
class Filler {
  public:
    void fill_into(std::string& out, const char* tmpl, std::initializer_list<Arg> args);

  private:
    struct Piece {
        std::string_view text;  // the literal text before the placeholder
        int arg;                // the argument that fills it; -1 after the last one
    };
    const char* cut_for_ = nullptr;
    std::size_t arity_ = 0;
    std::vector<Piece> pieces_;
};

}  // namespace sol
