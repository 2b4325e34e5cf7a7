#include "session/language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "io/reader.h"

// glibc's own counter of catalogue changes: a new LANGUAGE is read once it moves.
extern "C" int _nl_msg_cat_cntr;  // NOLINT(bugprone-reserved-identifier)

namespace sol {
namespace {

constexpr const char* kDomain = "solberion";

// The catalogue's answers, kept by their keys: gettext's own look-up compares texts across
// the catalogue every time, which was most of an English press, where the status panel asks
// for the same few texts at every refresh. Each thread keeps its own, and forgets them when
// glibc's counter of catalogue changes moves. A key with no entry is kept as having none,
// never as the pointer gettext then gives back: that is the key's own, perhaps passing,
// buffer.
struct Answers {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    int counter = -1;
    std::unordered_map<std::string, const char*, Hash, std::equal_to<>> by_key;
};

// The catalogue through gettext. The empty text is the catalogue's own header there: it
// stays empty.
struct Catalogue : Words {
    const char* look_up(const char* key) const override {
        if (!*key) return key;
        thread_local Answers kept;
        if (kept.counter != _nl_msg_cat_cntr) {
            kept.by_key.clear();
            kept.counter = _nl_msg_cat_cntr;
        }
        const std::string_view k(key);
        if (auto it = kept.by_key.find(k); it != kept.by_key.end())
            return it->second ? it->second : key;
        const char* text = dgettext(kDomain, key);
        if (kept.by_key.size() >= 8192) kept.by_key.clear();  // names made at run time
        kept.by_key.emplace(std::string(k), text == key ? nullptr : text);
        return text;
    }
};

const Catalogue kCatalogue;

// The compiled catalogues beside the content: locale/ in a game folder, share/locale/ for
// an installed game (whose content is share/solberion/).
std::filesystem::path locale_folder(const Game& g, std::string_view lang) {
    const std::filesystem::path mo =
        std::filesystem::path(std::string(lang)) / "LC_MESSAGES" / "solberion.mo";
    for (const std::filesystem::path& dir : {g.root / "locale", g.root.parent_path() / "locale"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / mo, ec)) return dir;
    }
    return {};
}

// What the messages locale was before English took it over, to give it back.
std::string& messages_before() {
    static std::string before;
    return before;
}

bool english(std::string_view v) {
    return v.substr(0, 2) == "en" && (v.size() == 2 || v[2] == '_' || v[2] == '.' || v[2] == '@');
}

}  // namespace

std::optional<Lang> lang_named(std::string_view name) {
    if (name == "ja") return Lang::ja;
    if (name == "en") return Lang::en;
    return std::nullopt;
}

std::string_view name_of(Lang lang) {
    return lang == Lang::en ? "en" : "ja";
}

Lang desktop_language() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string_view first(v);
        first = first.substr(0, first.find(':'));  // LANGUAGE is a list, best first
        return english(first) ? Lang::en : Lang::ja;
    }
    return Lang::ja;
}

Lang language_of(const Game& g) {
    return g.words ? Lang::en : Lang::ja;
}

std::string set_language(Game& g, Lang lang) {
    if (lang == Lang::ja) {
        if (g.words && !messages_before().empty())
            std::setlocale(LC_MESSAGES, messages_before().c_str());
        g.words = nullptr;
        g.shown_tables.reset();
        g.shown_dir.clear();
        g.display.typed_texts.clear();
        g.display.status.is_settled = false;
        return {};
    }
    const std::filesystem::path dir = locale_folder(g, name_of(lang));
    if (dir.empty())
        return "no English catalogue (locale/en/LC_MESSAGES/solberion.mo) beside " +
               g.root.string() + ": the game stays Japanese";
    // glibc reads LANGUAGE in any locale but C: the messages locale is C.UTF-8, which every
    // machine has, and the catalogue is read as UTF-8 whatever the desktop's codeset.
    if (!g.words) {
        const char* before = std::setlocale(LC_MESSAGES, nullptr);
        messages_before() = before ? before : "C";
    }
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    ::setenv("LANGUAGE", std::string(name_of(lang)).c_str(), 1);
    bindtextdomain(kDomain, dir.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
    ++_nl_msg_cat_cntr;
    g.words = &kCatalogue;
    g.shown_dir = std::string(name_of(lang));
    g.display.typed_texts.clear();
    g.display.status.is_settled = false;  // the panel's words are another catalogue's now
    load_shown_tables(g);
    return {};
}

void load_shown_tables(Game& g) {
    if (g.shown_dir.empty()) return;
    auto shown = std::make_unique<Tables>(g.tables);
    const std::filesystem::path dat = g.root / "dat" / g.shown_dir;
    for (std::size_t f = 0; f < kTableFiles.size(); ++f) {
        const std::filesystem::path file = dat / kTableFiles[f].file;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        Tables read;
        try {
            Reader r = Reader::open(file, "dat/" + g.shown_dir + "/" + kTableFiles[f].file);
            read_table(read, f, r);
        } catch (const LoadError&) {
            continue;  // a table that cannot be read shows in Japanese
        }
        for (const TextTableName& t : kTextTables)
            for (std::size_t i = 0; i < kTable; ++i)
                if (!(read.*t.table)[i].empty()) (shown.get()->*t.table)[i] = (read.*t.table)[i];
        for (std::size_t i = 0; i < shown->item_table.size(); ++i) {
            const TItem& it = read.item_table[i];
            if (!it.name.empty()) shown->item_table[i].name = it.name;
            if (!it.about.empty()) shown->item_table[i].about = it.about;
        }
    }
    g.shown_tables = std::move(shown);
}

}  // namespace sol
