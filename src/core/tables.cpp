/*
 * Fills the text and item tables from their files in a fixed order, then checks that the draws
 * will find something to pick. A file's position in kTableFiles decides which table its contents
 * go to, load_tables walks those positions one by one, and check_tables looks at the result and
 * reports gaps as messages.
 */
#include "core/tables.h"

#include "io/reader.h"

namespace sol {

// Order carries meaning: entries 0..7 pair with kTextTables by index, and item.dat has to stay
// last. Files with 226 lines leave entries 226..255 of their table as they were.
const std::array<TableFile, 9> kTableFiles = {{{"name.dat", 226},
                                               {"yado.dat", 256},
                                               {"syogo.dat", 256},
                                               {"sp.dat", 256},
                                               {"ken.dat", 256},
                                               {"magic.dat", 256},
                                               {"staff.dat", 256},
                                               {"job.dat", 226},
                                               {"item.dat", 513}}};

void read_table(Tables& t, std::size_t f, Reader& r) {
    const TableFile& tf = kTableFiles[f];
    if (f < kTextTables.size()) {
        TextTable& table = t.*kTextTables[f].table;
        for (int i = 0; i < tf.lines; ++i) table[std::size_t(i)] = r.text();
    } else {
        for (int i = 0; i < tf.lines; ++i) {
            TItem& it = t.item_table[i];
            it.name = r.text();
            it.about = r.text();
            it.kind = r.number();
            it.value = r.number();
        }
    }
}

void load_tables(Tables& t, const std::filesystem::path& dat) {
    for (std::size_t f = 0; f < kTableFiles.size(); ++f) {
        Reader r =
            Reader::open(dat / kTableFiles[f].file, std::string("dat/") + kTableFiles[f].file);
        read_table(t, f, r);
    }
}

// Slot 512 exists in the table but is left out, since items are listed and drawn from 0..511 only.
// Both ends of the range count.
bool any_item_of_kind(const Tables& t, i32 lo, i32 hi) {
    for (int i = 0; i < 512; ++i) {
        const TItem& it = t.item_table[std::size_t(i)];
        if (!it.name.empty() && it.kind >= lo && it.kind <= hi) return true;
    }
    return false;
}

std::vector<std::string> check_tables(const Tables& t, const Words* words) {
    std::vector<std::string> missing;
    bool enemy = false;
    for (int i = 0; i < 100; ++i) enemy = enemy || !t.enemy_names[i].empty();
    if (!enemy)
        missing.push_back(tr(words, "dat/name.dat: 0～99行目に敵の名前がひとつもありません"));

    struct Need {
        KindRange kinds;
        const char* what;
    };
    const Need needs[] = {{kDroppedKinds, N_("種類 0 (敵が落とす品)")},
                          {kOfferKinds, N_("種類 13 以下 (旅人と戦士の品)")},
                          {kOrdinaryKinds, N_("種類 99 以下 (拾うアイテム)")},
                          {kRareKinds, N_("種類 100～199 (レアアイテム)")},
                          {kPhantomKinds, N_("種類 200～299 (幻ITEM、Master沼地の品)")},
                          {kSuperPhantomKinds, N_("種類 300～399 (超幻ITEM)")},
                          {kMadKinds, N_("種類 400～499 (狂ITEM)")},
                          {kHarvestKinds, N_("種類 10～19 (畑の収穫)")}};
    // The ranges overlap, so one item can meet several needs: a named item of kind 0 satisfies the
    // dropped, offer and ordinary rows at once, and one of kind 12 the offer, ordinary and harvest
    // rows.
    for (const Need& n : needs) {
        if (!any_item_of_kind(t, n.kinds))
            missing.push_back(
                fill(tr(words, "dat/item.dat: 名前のある{kind}のアイテムがありません"),
                     {{"kind", tr(words, n.what)}}));
    }
    return missing;
}

}  // namespace sol
