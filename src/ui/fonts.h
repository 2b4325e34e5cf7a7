// The game's font: "ＭＳ Ｐゴシック" is shown with IPA P Gothic. Header-only, so that the
// launch benchmark's floor draws its label in the very font the game does.
#pragma once
#include <QFont>
#include <QString>

namespace sol::ui {

// Nothing on the desktop answers to the game's font names: send both to IPA P Gothic, the
// proportional face that keeps the game's widths and line breaks.
inline void install_fonts() {
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"));
}

}  // namespace sol::ui
