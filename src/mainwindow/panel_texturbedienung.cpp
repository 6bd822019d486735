/*
 * Builds the small control block for textures and turns what is typed there into values other
 * tools can use. The two text fields write into tools::werkzeugwerte with each edit, through the
 * parsing functions at the top. The folder button and the library buttons change pw.texturordner,
 * then refresh the texture data and call the caller's function, in that order. A right press on a
 * library button takes another path: an event filter catches it before the button does and stores
 * the current folder in that button's slot.
 */
#include "mainwindow/panel_texturbedienung.h"

#include "files/dateiwerte.h"
#include "files/flaechenvorgaben.h"
#include "forms/panel_anschluesse.h"
#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"
#include "platform/zahleingabe.h"
#include "tools/werkzeugwerte.h"
#include "forms/klartext.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QWidget>
#include <cmath>

namespace fenster {

using model::pw;

int16_t texturwinkel_aus_text(const QString& text)
{
    // Infinite and NaN values are turned away before the clamp, and the clamp keeps the result
    // inside int16_t. A value of 100 gives 100 / 90 = 1.11, rounded to 1, so 90; 135 gives 1.5,
    // rounded to the even 2, so 180.
    const auto w = platform::zahl_lesen(text.trimmed());
    if (text.trimmed().isEmpty() || !w || !std::isfinite(*w)) return -270;
    const double v = std::clamp(*w, -270.0, 270.0);
    return int16_t(std::nearbyint(v / 90.0) * 90);
}

uint8_t texturfaktor_aus_text(const QString& text)
{
    const auto w = platform::zahl_lesen(text.trimmed());
    if (text.trimmed().isEmpty() || !w || !std::isfinite(*w)) return 1;
    // lround takes a half away from zero, unlike the angle above: 2.5 becomes 3. A 0 is raised to
    // 1 and 400 is cut to 250, which still fits the byte.
    return uint8_t(std::clamp(std::lround(*w), 1L, 250L));
}

namespace {

// Entry 0 is a filler, so that the library number 1..5 is the index, as it is in
// texturbibliotheksordner.
const char* const bibliothekshinweise[] = {"", "Erste Texturbibliothek", "Zweite Texturbibliothek",
                                           "Dritte Texturbibliothek", "Vierte Texturbibliothek",
                                           "Fünfte Texturbibliothek"};
const char* const bibliotheksknoepfe[] = {"", "SpeedButton36", "SpeedButton37", "SpeedButton38", "SpeedButton67",
                                          "SpeedButton68"};

// Watches one library button for the right press. The button is also its parent and so deletes it,
// which keeps knopf_ valid as long as the filter lives.
class Trechtsdruck : public QObject {
public:
    Trechtsdruck(QToolButton* k, int n) : QObject(k), knopf_(k), n_(n) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            files::dateiwerte.texturbibliotheksordner[size_t(n_)] = pw.texturordner;
            knopf_->setToolTip(forms::klartext_hinweis(pw.texturordner));
            // Swallows the press, so the button neither sinks nor reports a click that would list
            // the folder.
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QToolButton* knopf_;
    int n_;
};

} // namespace

QWidget* texturbedienung_anlegen(QWidget* eltern, void (*neu_auflisten)())
{
    auto* w = new QWidget(eltern);
    w->setObjectName(QStringLiteral("Texturbedienung"));
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(2);
    auto* faktor = new QLineEdit(w);
    faktor->setObjectName(QStringLiteral("SpinEdit2"));
    faktor->setText(QString::number(tools::werkzeugwerte.texturfaktor));
    auto* winkel = new QLineEdit(w);
    winkel->setObjectName(QStringLiteral("FSpinEdit18"));
    winkel->setText(QString::number(tools::werkzeugwerte.texturdrehung));
    g->addWidget(new QLabel(QStringLiteral("Faktor:"), w), 0, 0);
    g->addWidget(faktor, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Drehen:"), w), 1, 0);
    g->addWidget(winkel, 1, 1);
    // textEdited reports only the user's typing, so the setText calls here store nothing back. An
    // emptied field counts at once as factor 1.
    QObject::connect(faktor, &QLineEdit::textEdited, w, [faktor] {
        tools::werkzeugwerte.texturfaktor = texturfaktor_aus_text(faktor->text());
    });
    QObject::connect(winkel, &QLineEdit::textEdited, w, [winkel] {
        tools::werkzeugwerte.texturdrehung = texturwinkel_aus_text(winkel->text());
    });
    // While typing, the field keeps the raw text; only at the end does it show the value in use,
    // such as 90 after 100 was typed.
    QObject::connect(winkel, &QLineEdit::editingFinished, w, [winkel] {
        winkel->setText(QString::number(tools::werkzeugwerte.texturdrehung));
    });

    // Three to a row: the panel is narrow.
    auto* knoepfe = new QGridLayout;
    // Counts the places taken: the folder button has 0, so library 1 lands in row 0, column 1 and
    // library 3 (place 3) in row 1, column 0.
    int platz = 0;
    auto* ordner = new QToolButton(w);
    ordner->setObjectName(QStringLiteral("SpeedButton4"));
    ordner->setText(QStringLiteral("..."));
    ordner->setFixedSize(28, 22);
    ordner->setToolTip(QStringLiteral("Pfad für Texturen auswählen"));
    knoepfe->addWidget(ordner, 0, platz++);
    QObject::connect(ordner, &QToolButton::clicked, w, [neu_auflisten] {
        // The user picks a file, but only its folder counts; a cancelled dialog returns an empty
        // name and changes nothing.
        const QString datei = panelanschluesse().datei_oeffnen(QStringLiteral("Verzeichnis für Texturkatalog wählen"),
                                                               QStringLiteral("Texturen (*.jpg *.bmp *.png)"),
                                                               pw.texturordner);
        if (datei.isEmpty()) return;
        pw.texturordner = QFileInfo(datei).absolutePath() + QLatin1Char('/');
        files::texturen_auffrischen();
        neu_auflisten();
    });
    for (int n = 1; n <= 5; ++n) {
        auto* k = new QToolButton(w);
        k->setObjectName(QString::fromLatin1(bibliotheksknoepfe[n]));
        k->setText(QString::number(n));
        k->setFixedSize(28, 22);
        const QString& o = files::dateiwerte.texturbibliotheksordner[size_t(n)];
        k->setToolTip(o.isEmpty() ? QString::fromUtf8(bibliothekshinweise[n]) : forms::klartext_hinweis(o));
        k->installEventFilter(new Trechtsdruck(k, n));
        knoepfe->addWidget(k, platz / 3, platz % 3);
        ++platz;
        QObject::connect(k, &QToolButton::clicked, w, [n, neu_auflisten] {
            // Read at the click and not captured, so a folder kept later by a right press is the
            // one listed. An empty slot does nothing.
            const QString& o = files::dateiwerte.texturbibliotheksordner[size_t(n)];
            if (o.isEmpty()) return;
            pw.texturordner = o;
            files::texturen_auffrischen();
            neu_auflisten();
        });
    }
    g->addLayout(knoepfe, 2, 0, 1, 2);
    return w;
}

} // namespace fenster
