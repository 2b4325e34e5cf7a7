#include "ui/language.h"

#include <QSettings>

#include "screen/display.h"
#include "ui/form1.h"

namespace sol::ui {
namespace {

QSettings settings() {
    return QSettings(QStringLiteral("solberion"), QStringLiteral("solberion"));
}

}  // namespace

Lang start_language(std::optional<Lang> option) {
    if (option) return *option;
    const QString kept = settings().value(QStringLiteral("game/language")).toString();
    if (const std::optional<Lang> l = lang_named(kept.toStdString())) return *l;
    return desktop_language();
}

std::string choose_language(TForm1& form, Game& g, Lang lang) {
    std::string why = set_language(g, lang);
    if (!why.empty()) return why;
    settings().setValue(QStringLiteral("game/language"),
                        QString::fromLatin1(name_of(lang).data(), int(name_of(lang).size())));
    refresh_status(g);  // the status panel in the new words at once
    form.sync(true);
    form.kick();
    return {};
}

}  // namespace sol::ui
