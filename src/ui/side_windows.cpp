/*
 * Builds the settings and help dialogs and keeps the player's settings in step with the window,
 * the sound and the disk. A move of a slider or checkbox goes from the dialog's changed() through
 * on_change to SettingsKeeper::change, which stores, applies and saves it; zoom and language picks
 * travel by callbacks of their own. The keeper creates each dialog at its first opening and
 * refills it at later ones, so opening a visible dialog again is also how it is refreshed. The
 * constructor just loads the settings; apply() has to be called to put them in force.
 */
#include "ui/side_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cstdio>

#include "app/help.h"
#include "audio/sdl_audio.h"
#include "ui/form1.h"
#include "ui/language.h"
#include "ui/qt_screen.h"
#include "ui/zoom.h"

namespace sol::ui {
namespace {

QString words(const char* w) {
    return QString::fromUtf8(w);
}

QSlider* volume_slider(QWidget* parent) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(0, 100);
    s->setSingleStep(5);
    s->setPageStep(10);
    return s;
}

// The dialog's font at the window's zoom, and its boxes and sliders to go with it.
void zoom_font(QWidget* w, int zoom) {
    // Starts from the application's font, not the widget's own, so repeated calls don't multiply:
    // zoom 2 and then zoom 3 gives three times the size, not six.
    w->setFont(zoomed_font(QApplication::font(), zoom));
    if (zoom <= 1) {
        // Clears the sheet of an earlier, larger zoom, so the style's own indicators and sliders
        // come back.
        w->setStyleSheet(QString());
        return;
    }
    // At zoom 2 the indicator is 26 pixels square, the groove 8 high and the handle 22 wide with a
    // border of 2. The negative margin lets the handle stand out 8 pixels above and below the
    // groove.
    w->setStyleSheet(
        QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }"
                       "QSlider::groove:horizontal { height: %2px; background: #b8b8b8;"
                       " border-radius: %3px; }"
                       "QSlider::sub-page:horizontal { background: #3b8fd9; border-radius: %3px; }"
                       "QSlider::handle:horizontal { width: %4px; margin: -%5px 0;"
                       " background: #f4f4f4; border: %6px solid #808080; border-radius: %3px; }")
            .arg(13 * zoom)
            .arg(4 * zoom)
            .arg(2 * zoom)
            .arg(11 * zoom)
            .arg(4 * zoom)
            .arg(zoom));
}

}  // namespace

// Sliders and checkboxes also signal when code sets them, so changed() has to check filling_. The
// combo boxes use activated, which is sent when the user picks an entry, even the one already
// current.
SettingsWindow::SettingsWindow(QWidget* parent) : QDialog(parent) {
    auto* form = new QFormLayout;
    music_ = volume_slider(this);
    sound_ = volume_slider(this);
    mute_ = new QCheckBox(this);
    zoom_ = new QComboBox(this);
    full_ = new QCheckBox(this);
    calm_ = new QCheckBox(this);
    // each language by its own name, whatever the language played
    language_ = new QComboBox(this);
    language_->addItem(words(kSettingsWords.japanese));
    language_->addItem(words(kSettingsWords.english));
    music_l_ = new QLabel(this);
    sound_l_ = new QLabel(this);
    zoom_l_ = new QLabel(this);
    language_l_ = new QLabel(this);
    form->addRow(music_l_, music_);
    form->addRow(sound_l_, sound_);
    // The empty label keeps the checkbox in the column of the other controls.
    form->addRow(QString(), mute_);
    form->addRow(zoom_l_, zoom_);
    form->addRow(QString(), full_);
    form->addRow(QString(), calm_);
    form->addRow(language_l_, language_);
    auto* buttons = new QDialogButtonBox(this);
    close_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(buttons);
    // Needs every label, control and button made above, as it writes to them all; nullptr gives
    // Japanese until the first show.
    put_words(nullptr);
    for (QSlider* s : {music_, sound_})
        connect(s, &QSlider::valueChanged, this, [this] { changed(); });
    for (QCheckBox* c : {mute_, full_, calm_})
        connect(c, &QCheckBox::toggled, this, [this] { changed(); });
    connect(zoom_, &QComboBox::activated, this, [this](int i) {
        // The list starts at 1×, so index 2 means zoom 3.
        if (on_zoom && !filling_) on_zoom(i + 1);
    });
    connect(language_, &QComboBox::activated, this, [this](int i) {
        if (on_language && !filling_) on_language(i == 1 ? Lang::en : Lang::ja);
    });
}

// The accessible names are copied from the labels, so the labels must get their new words first.
void SettingsWindow::put_words(const Words* w) {
    const SettingsWords& t = kSettingsWords;
    setWindowTitle(words(sol::tr(w, t.title)));
    music_l_->setText(words(sol::tr(w, t.music)));
    sound_l_->setText(words(sol::tr(w, t.sound)));
    zoom_l_->setText(words(sol::tr(w, t.zoom)));
    language_l_->setText(words(sol::tr(w, t.language)));
    music_->setAccessibleName(music_l_->text());
    sound_->setAccessibleName(sound_l_->text());
    zoom_->setAccessibleName(zoom_l_->text());
    language_->setAccessibleName(language_l_->text());
    mute_->setText(words(sol::tr(w, t.mute)));
    full_->setText(words(sol::tr(w, t.full_screen)));
    calm_->setText(words(sol::tr(w, t.calm)));
    close_->setText(words(sol::tr(w, t.close)));
}

void SettingsWindow::show_settings(const Settings& s, Lang lang, const Words* w, int zoom,
                                   int largest) {
    // Held until all controls are filled: otherwise the first setValue would run changed(), which
    // would read the remaining controls with their old values and report the mixture as the
    // player's choice.
    filling_ = true;
    // Kept whole because changed() overwrites just the five fields with controls here; others,
    // such as calm_offered, pass through unchanged.
    s_ = s;
    put_words(w);
    music_->setValue(s.music);
    sound_->setValue(s.sound);
    mute_->setChecked(s.mute);
    full_->setChecked(s.full_screen);
    calm_->setChecked(s.calm);
    language_->setCurrentIndex(lang == Lang::en ? 1 : 0);
    zoom_->clear();
    for (int z = kMinZoom; z <= largest; ++z) zoom_->addItem(QStringLiteral("%1×").arg(z));
    // The zoom must be within the list just filled; open_settings sees to it by passing a largest
    // no smaller than the zoom in use.
    zoom_->setCurrentIndex(zoom - 1);
    zoom_->setEnabled(!s.full_screen);  // full screen takes the largest that fits
    zoom_font(this, zoom);
    filling_ = false;
    adjustSize();
    show();
    raise();
    activateWindow();
}

void SettingsWindow::changed() {
    if (filling_) return;
    s_.music = music_->value();
    s_.sound = sound_->value();
    s_.mute = mute_->isChecked();
    s_.full_screen = full_->isChecked();
    s_.calm = calm_->isChecked();
    zoom_->setEnabled(!s_.full_screen);
    if (on_change) on_change(s_);
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    text_ = new QTextEdit(this);
    text_->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(this);
    close_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto* all = new QVBoxLayout(this);
    all->addWidget(text_);
    all->addWidget(buttons);
}

void HelpWindow::show_help(const QString& text, const Words* w, int zoom) {
    setWindowTitle(words(sol::tr(w, kHelpTitle)));
    text_->setAccessibleName(windowTitle());
    close_->setText(words(sol::tr(w, kSettingsWords.close)));
    zoom_font(this, zoom);
    text_->setPlainText(text);
    // as tall as the screen allows, as wide as the longest line
    const QFontMetrics fm(text_->font());
    // Measured after zoom_font, so the widths are those of the enlarged text.
    int wide = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        wide = std::max(wide, fm.horizontalAdvance(line));
    // Ten line breaks make eleven lines, and the height allows sixteen: the spare five leave room
    // for the button and margins.
    QSize want(wide + 8 * fm.averageCharWidth(),
               (int(text.count(QLatin1Char('\n'))) + 6) * fm.lineSpacing());
    // Width and height are each capped at nine tenths of the available screen; a longer text
    // scrolls.
    if (const QScreen* s = screen()) want = want.boundedTo(s->availableGeometry().size() * 9 / 10);
    resize(want);
    show();
    raise();
    activateWindow();
}

// file_ is declared before s_, so it is already filled when load_settings reads it; the parameter
// has been moved from by then.
SettingsKeeper::SettingsKeeper(TForm1& form, Game& g, SdlAudio* audio, std::filesystem::path file)
    : form_(form), g_(g), audio_(audio), file_(std::move(file)), s_(load_settings(file_)) {
    form_.on_full_screen = [this](bool on) {
        // change() stores the new settings before applying them, so a report of the same state
        // arriving from there ends here without a second save.
        if (on == s_.full_screen) return;
        Settings s = s_;
        s.full_screen = on;
        const Settings before = s_;
        s_ = s;
        save_settings(file_, s_, &before);
        if (settings_window_ && settings_window_->isVisible()) open_settings();
    };
}

void SettingsKeeper::apply() {
    // Muting sends zeros but leaves the stored volumes alone, so unmuting brings them back.
    if (audio_) audio_->set_volume(s_.mute ? 0 : s_.music, s_.mute ? 0 : s_.sound);
    form_.set_calm(s_.calm);
    form_.set_full_screen(s_.full_screen);
}

void SettingsKeeper::change(const Settings& s) {
    if (s == s_) return;
    const Settings before = s_;
    s_ = s;
    apply();
    save_settings(file_, s_, &before);  // a small file, written at once: no lock is waited on
}

void SettingsKeeper::open_settings() {
    if (!settings_window_) {
        settings_window_ = new SettingsWindow(&form_);
        settings_window_->setWindowFlag(Qt::Window);
        settings_window_->on_change = [this](const Settings& s) { change(s); };
        settings_window_->on_zoom = [this](int z) {
            form_.set_zoom(z);
            // Hands on the zoom the form reports after the call, which need not be the one asked
            // for.
            if (form_.on_zoom) form_.on_zoom(form_.zoom());
        };
        settings_window_->on_language = [this](Lang lang) { choose(lang); };
    }
    const QScreen* sc = form_.screen();
    const int largest = sc ? largest_fitting_zoom(sc->availableGeometry().size()) : kMaxZoom;
    // With a largest of 2 but a zoom of 3 in use, the list runs to 3, so the current zoom can
    // still be shown.
    settings_window_->show_settings(s_, language_of(g_), g_.words, form_.zoom(),
                                    std::max(largest, form_.zoom()));
}

void SettingsKeeper::choose(Lang lang) {
    const std::string why = choose_language(form_, g_, lang);
    if (!why.empty()) {
        std::fprintf(stderr, "solberion: %s\n", why.c_str());
        // the catalogue is missing: the window shows the language still played
    }
    if (settings_window_ && settings_window_->isVisible()) open_settings();
    if (help_window_ && help_window_->isVisible()) open_help(help_save_file_);
}

void SettingsKeeper::open_help(const std::string& save_file) {
    if (!help_window_) {
        help_window_ = new HelpWindow(&form_);
        help_window_->setWindowFlag(Qt::Window);
    }
    // When choose() reopens the help, save_file refers to this very member; assigning a string to
    // itself leaves it intact.
    help_save_file_ = save_file;
    help_window_->show_help(QString::fromStdString(help_text(save_file, g_.words)), g_.words,
                            form_.zoom());
}

void SettingsKeeper::offer_calm() {
    if (s_.calm_offered) return;
    // the title stays calm while the question is read
    form_.set_calm(true);
    QMessageBox mb(&form_);
    mb.setWindowTitle(QApplication::applicationName());
    mb.setIcon(QMessageBox::Question);
    mb.setText(qtext(g_.tr(kSettingsWords.calm_question)));
    mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    mb.button(QMessageBox::Yes)->setText(words(g_.tr("はい(&Y)")));
    mb.button(QMessageBox::No)->setText(words(g_.tr("いいえ(&N)")));
    mb.setDefaultButton(QMessageBox::No);  // the game as it has always been
    // Closing the box with Escape counts as No, so calm display is then turned off again by
    // apply().
    mb.setEscapeButton(QMessageBox::No);
    // Comes after the text, icon and buttons are set, as zoom_message_box requires.
    zoom_message_box(mb, form_.zoom());
    const Settings before = s_;
    s_.calm = mb.exec() == QMessageBox::Yes;
    s_.calm_offered = true;  // asked once, whatever the answer
    apply();
    save_settings(file_, s_, &before);
}

}  // namespace sol::ui
