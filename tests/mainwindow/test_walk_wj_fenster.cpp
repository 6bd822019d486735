// Texts shown while a drawing is saved and opened, the palette button with a
// file that is no palette, and the sub-layer dialogs "Unterebene bearbeiten"
// and "Unterebenen" confirmed with OK: walked through the running window and
// checked where the user meets them (status line, counter, cells, lists,
// the drawing on the screen, the file opened again).

#include "dialogtasten.h"
#include "fremdgang_test.h"
#include "forms/panel_farbfeld.h"
#include "mainwindow/forms/ebenendialoge.h"
#include "mainwindow/panel_farbpalette.h"
#include "model/ebenen.h"
#include "model/elementzugriff.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

using model::pw;

namespace {

class WalkWj : public Fremdgang {
protected:
    // The entries of a multi-selection list clicked as the mouse does until
    // just those that `markiert` names stay marked.
    static void nur_markiert_lassen(QListWidget* liste, const std::function<bool(const QString&)>& markiert)
    {
        for (int i = 0; i < liste->count(); ++i) {
            const bool soll = markiert(liste->item(i)->text());
            if (liste->item(i)->isSelected() != soll) {
                const QPoint p = liste->visualItemRect(liste->item(i)).center();
                for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QMouseEvent e(t, QPointF(p), liste->viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(liste->viewport(), &e);
                }
            }
            EXPECT_EQ(liste->item(i)->isSelected(), soll) << i;
        }
    }
    // What the status bar shows, read at every turn of the event loop, as
    // the eye sees it while a long operation hands the loop its events.
    struct Anblick {
        QString status, zaehler;
        bool balken = false;
        bool operator==(const Anblick&) const = default;
    };
    std::unique_ptr<QTimer> beobachten(std::vector<Anblick>& gesehen)
    {
        auto t = std::make_unique<QTimer>();
        t->setInterval(0);
        QObject::connect(t.get(), &QTimer::timeout, [this, &gesehen] {
            const Anblick a{kind<QLabel>("statusanzeige")->text(), kind<QLabel>("Label16")->text(),
                            kind<QProgressBar>("Fortschrittsanzeige2")->isVisible()};
            if (gesehen.empty() || !(gesehen.back() == a)) gesehen.push_back(a);
        });
        t->start();
        return t;
    }
    static bool gesehen_mit(const std::vector<Anblick>& gesehen, const QString& status)
    {
        for (const Anblick& a : gesehen)
            if (a.status == status && a.balken) return true;
        return false;
    }
    // A layer dialog opened from its menu entry: `tun` on it, then OK clicked.
    template <class D> void dialog_ok(const char* befehl, std::function<void(D&)> tun)
    {
        bool gezeigt = false;
        im_dialog<D>(
            [tun](D& d) {
                tun(d);
                klicken(d.ok);
            },
            &gezeigt);
        // The entry is one the user sees in its menu.
        QAction* a = fenster->aktion(QLatin1String(befehl));
        ASSERT_NE(a, nullptr) << befehl;
        ASSERT_TRUE(a->isVisible()) << befehl;
        for (QObject* o : a->associatedObjects()) {
            if (auto* m = qobject_cast<QMenu*>(o)) {
                ASSERT_TRUE(m->menuAction()->isVisible()) << befehl;
            }
        }
        ausloesen(befehl);
        ASSERT_TRUE(gezeigt) << befehl;
    }
    // "Neue Ebene...": the layer named, its second sub-layer ticked and
    // named, OK. The layer then has sub-layers and the sub-layer menu shows.
    void ebene_mit_unterebenen(const QString& ebene, const QString& zweite)
    {
        dialog_ok<TEbeneNeu>("NeuerPlanteil1", [ebene, zweite](TEbeneNeu& d) {
            eintippen(d, d.Edit1, ebene);
            klicken(d.unterebene_an[0]);
            ASSERT_TRUE(d.unterebene_name[0]->isEnabled());
            eintippen(d, d.unterebene_name[0], zweite);
        });
        ASSERT_EQ(pw.ebenennamen[pw.aktuelle_ebene], ebene);
        ASSERT_EQ(pw.unterebenennamen[pw.aktuelle_ebene][2], zweite);
    }
    // The drawing saved and opened again, then shown in the view it had, as
    // the user zooms back to where the circles are.
    void speichern_oeffnen_gleiche_ansicht(const char* name)
    {
        const double zoom = pw.zoomfaktor, x = pw.versatz_x, y = pw.versatz_y;
        speichern_und_oeffnen(name);
        pw.zoomfaktor = zoom;
        pw.versatz_x = x;
        pw.versatz_y = y;
        pw.teilaufbau = 0;
        fenster->Figurzeichnen();
        QApplication::processEvents();
    }
    QStringList unterebenenliste() const
    {
        QStringList r;
        auto* l = kind<QComboBox>("ComboBox8");
        for (int i = 0; i < l->count(); ++i) r << l->itemText(i);
        return r;
    }
    // A circle of 200 pixels about (150, y), drawn with its tool on the
    // current sub-layer; its lowest point lies at (150, y + 200).
    void kreis_um(int y)
    {
        werkzeug("Toolbutton161", "ToolButton28");
        klicks({{150, y}, {350, y}});
        taste(Qt::Key_Escape);
    }
    // Whether the screen near view row y at x shows something other than the
    // ground a few pixels below.
    bool gezeichnet(int x, int y) const
    {
        const QImage b = fenster->Zeichenflaeche()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb grund = b.pixel(x, y + 12);
        for (int dy = -1; dy <= 1; ++dy)
            if (b.pixel(x, y + dy) != grund) return true;
        return false;
    }
};

// Saving shows "  Zeichnung speichern... " with the progress bar, opening
// "  Zeichnung öffnen... " with the bar and the element counter "… Objekte"
// climbing from 0 to the drawing's count; afterwards the bar is gone.
TEST_F(WalkWj, SaveAndOpenShowTheirTextsWhileTheyRun)
{
    neu();
    constexpr int anzahl = 30000;
    model::schritt_beginnen();
    for (int i = 0; i < anzahl; ++i) {
        model::linie_hinzufuegen(0, 10 + i % 300, 10 + i / 300, 40 + i % 300, 12 + i / 300);
        gestempelt();
    }
    ASSERT_EQ(pw.einfuegeposition, anzahl);

    // The program hands the event loop its turn inside long operations.
    platform::oberflaeche().ereignisse_verarbeiten = [] { QCoreApplication::processEvents(); };
    std::vector<Anblick> beim_speichern;
    speicherziel = ordner.filePath(QStringLiteral("gross.drz"));
    {
        auto t = beobachten(beim_speichern);
        ausloesen("Sichernunter1");
    }
    ASSERT_TRUE(QFile::exists(speicherziel));
    EXPECT_TRUE(gesehen_mit(beim_speichern, QStringLiteral("  Zeichnung speichern... ")));
    EXPECT_FALSE(kind<QProgressBar>("Fortschrittsanzeige2")->isVisible());

    antworten = {platform::Antwort::nein};
    ausloesen("Neu1");
    ASSERT_EQ(pw.einfuegeposition, 0);
    std::vector<Anblick> beim_oeffnen;
    {
        auto t = beobachten(beim_oeffnen);
        oeffnen(speicherziel, QStringLiteral("Dralmin Zeichnungen (*.drz *.zei)"));
    }
    ASSERT_EQ(pw.einfuegeposition, anzahl);
    EXPECT_TRUE(gesehen_mit(beim_oeffnen, QStringLiteral("  Zeichnung öffnen... ")));
    // The counter: "0 Objekte" first, then growing counts, each " Objekte" after it.
    std::vector<int> zaehler;
    for (const Anblick& a : beim_oeffnen) {
        if (a.status != QStringLiteral("  Zeichnung öffnen... ") || a.zaehler.isEmpty()) continue;
        ASSERT_TRUE(a.zaehler.endsWith(QStringLiteral(" Objekte"))) << a.zaehler.toStdString();
        bool zahl = false;
        const int n = a.zaehler.chopped(8).toInt(&zahl);
        ASSERT_TRUE(zahl) << a.zaehler.toStdString();
        if (zaehler.empty() || zaehler.back() != n) zaehler.push_back(n);
    }
    ASSERT_GE(zaehler.size(), 3u);
    EXPECT_EQ(zaehler.front(), 0);
    EXPECT_TRUE(std::is_sorted(zaehler.begin(), zaehler.end()));
    EXPECT_GT(zaehler.back(), anzahl / 2);
    EXPECT_LE(zaehler.back(), anzahl);
    EXPECT_FALSE(kind<QProgressBar>("Fortschrittsanzeige2")->isVisible());
    EXPECT_TRUE(kind<QLabel>("Label16")->text().isEmpty());
    EXPECT_NE(kind<QLabel>("statusanzeige")->text(), QStringLiteral("  Zeichnung öffnen... "));
}

// The palette's load button clicked, a file that is no palette chosen in the
// dialog: the message says so and the cells keep their colours.
TEST_F(WalkWj, PaletteButtonWithAFileThatIsNoPalette)
{
    neu();
    knopf_klicken("Toolbutton158");
    auto* palette = fenster->findChild<fenster::TFarbpalette*>();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->SpeedButton1->isVisible());
    QFile f(ordner.filePath(QStringLiteral("kaputt.drp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x06KUPAL\0\0\x01\x01\x02\x03\x04", 13));
    f.close();
    const auto vorher = pw.farbpalette;
    std::vector<TColor> zellen;
    for (int i = 1; i <= 45; ++i) zellen.push_back(palette->zellen_a[size_t(i)]->farbe());

    bool gezeigt = false;
    im_dialog<QFileDialog>(
        [&](QFileDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Farbpalette laden"));
            d.setDirectory(ordner.path());
            auto* feld = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(feld, nullptr);
            eintippen(d, feld, QStringLiteral("kaputt.drp"));
            qt_handleKeyEvent(d.windowHandle(), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            qt_handleKeyEvent(d.windowHandle(), QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        },
        &gezeigt);
    klicken(palette->SpeedButton1);
    warten_bis([&] { return !meldungen.empty(); });
    ASSERT_TRUE(gezeigt);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Die gewählte Datei ist keine gültige Farbpalette."));
    EXPECT_EQ(pw.farbpalette, vorher);
    for (int i = 1; i <= 45; ++i) EXPECT_EQ(palette->zellen_a[size_t(i)]->farbe(), zellen[size_t(i - 1)]) << i;
}

// "Unterebene bearbeiten": a German name typed and protection ticked, OK.
// The list and the menu show the new name, the sub-layer refuses edits, and
// both survive saving and opening again.
TEST_F(WalkWj, EditSubLayerOkRenamesAndProtects)
{
    neu();
    ebene_mit_unterebenen(QStringLiteral("Erdgeschoß"), QStringLiteral("Möbel"));
    const int l = pw.aktuelle_ebene;
    liste_waehlen(kind<QComboBox>("ComboBox8"), QStringLiteral("Möbel"));
    const int s = pw.aktuelle_unterebene;
    ASSERT_EQ(s, 2);

    dialog_ok<TUnterebeneNeu>("AktuelleFoliebearbeiten1", [](TUnterebeneNeu& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Unterebene bearbeiten"));
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("Möbel"));
        EXPECT_TRUE(d.CheckBox1->isVisible());
        EXPECT_FALSE(d.CheckBox1->isChecked());
        eintippen(d, d.Edit1, QStringLiteral("Außenwände Süd, 2. OG"));
        klicken(d.CheckBox1);
    });
    EXPECT_TRUE(unterebenenliste().contains(QStringLiteral("Außenwände Süd, 2. OG")));
    EXPECT_FALSE(unterebenenliste().contains(QStringLiteral("Möbel")));
    EXPECT_TRUE(model::unterebene_geschuetzt(l, s));

    speichern_und_oeffnen("umbenannt.drz");
    EXPECT_EQ(pw.unterebenennamen[size_t(l)][size_t(s)], QStringLiteral("Außenwände Süd, 2. OG"));
    EXPECT_TRUE(unterebenenliste().contains(QStringLiteral("Außenwände Süd, 2. OG")));
    EXPECT_TRUE(model::unterebene_geschuetzt(l, s));
    // Opened again, the dialog offers what was confirmed.
    pw.aktuelle_unterebene = s;
    dialog_ok<TUnterebeneNeu>("AktuelleFoliebearbeiten1", [](TUnterebeneNeu& d) {
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("Außenwände Süd, 2. OG"));
        EXPECT_TRUE(d.CheckBox1->isChecked());
        klicken(d.CheckBox1);
    });
    EXPECT_FALSE(model::unterebene_geschuetzt(l, s));
}

// "Unterebenen": the chosen sub-layers shown, one of them unmarked in the
// list, inactive ones grey, OK. The unmarked sub-layer's circle leaves the
// screen; the choice is in the drawing opened again.
TEST_F(WalkWj, SubLayerDisplayOkHidesTheUnmarkedOnes)
{
    neu();
    blatt_einrichten();
    ebene_mit_unterebenen(QStringLiteral("Obergeschoß"), QStringLiteral("Türen"));
    const int l = pw.aktuelle_ebene, tueren = 2;
    liste_waehlen(kind<QComboBox>("ComboBox8"), QStringLiteral("Türen"));
    ASSERT_EQ(pw.aktuelle_unterebene, tueren);
    kreis_um(250);
    liste_waehlen(kind<QComboBox>("ComboBox8"), pw.unterebenennamen[size_t(l)][1]);
    ASSERT_EQ(pw.aktuelle_unterebene, 1);
    kreis_um(150);
    knopf_klicken("SpeedButton78"); // all sub-layers shown
    pw.teilaufbau = 0;
    fenster->Figurzeichnen();
    QApplication::processEvents();
    ASSERT_TRUE(gezeichnet(150, 350));
    ASSERT_TRUE(gezeichnet(150, 450));

    dialog_ok<TSichtbareEbenen>("SichtbareFolien1", [tueren](TSichtbareEbenen& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Unterebenen"));
        klicken(d.modus[2]);
        ASSERT_TRUE(d.liste->isEnabled());
        ASSERT_EQ(d.liste->count(), 2);
        // Only the first stays marked: the user clicks the marked "Türen" off.
        const QString aus = pw.unterebenennamen[size_t(pw.aktuelle_ebene)][size_t(tueren)];
        nur_markiert_lassen(d.liste, [&](const QString& s) { return s != aus; });
        if (!d.grau->isChecked()) klicken(d.grau);
    });
    EXPECT_EQ(pw.unterebenenanzeigemodus[size_t(l)], 2);
    EXPECT_EQ(pw.inaktive_unterebenen_grau, 1);
    EXPECT_TRUE(fenster->aktion(QStringLiteral("SpeedButton79"))->isChecked());
    QApplication::processEvents();
    EXPECT_TRUE(gezeichnet(150, 350));
    EXPECT_FALSE(gezeichnet(150, 450));

    speichern_oeffnen_gleiche_ansicht("unterebenen.drz");
    EXPECT_EQ(pw.unterebenenanzeigemodus[size_t(l)], 2);
    EXPECT_TRUE(gezeichnet(150, 350));
    EXPECT_FALSE(gezeichnet(150, 450));
    dialog_ok<TSichtbareEbenen>("SichtbareFolien1", [tueren](TSichtbareEbenen& d) {
        EXPECT_TRUE(d.modus[2]->isChecked());
        ASSERT_EQ(d.liste->count(), 2);
        for (int i = 0; i < d.liste->count(); ++i)
            EXPECT_EQ(d.liste->item(i)->isSelected(),
                      d.liste->item(i)->text() != pw.unterebenennamen[size_t(pw.aktuelle_ebene)][size_t(tueren)]);
    });
    pw.teilaufbau = 0;
    fenster->Figurzeichnen();
    QApplication::processEvents();
    EXPECT_FALSE(gezeichnet(150, 450));
}

// A circle selected, another sub-layer chosen in the list: the question
// whether the selection moves there. Ja moves it and keeps it selected (it
// stays on the screen, which shows only the current sub-layer, and in the
// file); Nein leaves it where it was and lets it go.
TEST_F(WalkWj, ChoosingASubLayerAsksToMoveTheSelection)
{
    struct Fall {
        const char* was;
        platform::Antwort antwort;
        int unterebene; // the circle's afterwards
    };
    const Fall faelle[] = {{"Ja moves it", platform::Antwort::ja, 2},
                           {"Nein leaves it", platform::Antwort::nein, 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        neu();
        blatt_einrichten();
        ebene_mit_unterebenen(QStringLiteral("Dachgeschoß"), QStringLiteral("Fenster"));
        ASSERT_EQ(pw.aktuelle_unterebene, 1);
        knopf_klicken("SpeedButton77"); // only the current sub-layer shown
        kreis_um(150);
        const int32_t kreis = pw.einfuegeposition;
        // Picked at its right end: the mark of that click stays off its lowest point.
        knopf_klicken("Toolbutton9");
        klicks({{350, 150}});
        ASSERT_EQ(markiert(), std::vector<int32_t>{kreis});

        meldungen.clear();
        antworten = {f.antwort};
        liste_waehlen(kind<QComboBox>("ComboBox8"), QStringLiteral("Fenster"));
        ASSERT_EQ(pw.aktuelle_unterebene, 2);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text,
                  QStringLiteral("Sollen die markierten Objekte auf die neu gewählte Unterebene verschoben werden?"));
        EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein);
        EXPECT_EQ(markiert(), f.unterebene == 2 ? std::vector<int32_t>{kreis} : std::vector<int32_t>{});
        pw.teilaufbau = 0;
        fenster->Figurzeichnen();
        QApplication::processEvents();
        EXPECT_EQ(gezeichnet(150, 350), f.unterebene == 2);

        speichern_und_oeffnen("verschoben.drz");
        uint8_t u = 0;
        model::unterebene_lesen(kreis, u);
        EXPECT_EQ(u, f.unterebene);
    }
}

// "Aktuelle Unterebene löschen" and "Aktuelle Ebene löschen" ask first,
// naming what they delete; Nein keeps it, Ja deletes it from the lists.
TEST_F(WalkWj, DeletingTheCurrentLayerOrSubLayerAsksFirst)
{
    struct Fall {
        const char* befehl;
        QString frage;
    };
    const Fall faelle[] = {
        {"AktuelleFolielschen1", QStringLiteral("Wollen Sie die aktuelle Unterebene wirklich löschen?")},
        {"AktuellenPlanteillschen1", QStringLiteral("Wollen Sie die aktuelle Ebene wirklich löschen?")},
    };
    neu();
    ebene_mit_unterebenen(QStringLiteral("Keller"), QStringLiteral("Leitungen"));
    const int keller = pw.aktuelle_ebene;
    liste_waehlen(kind<QComboBox>("ComboBox8"), QStringLiteral("Leitungen"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        for (platform::Antwort antwort : {platform::Antwort::nein, platform::Antwort::ja}) {
            QAction* a = fenster->aktion(QLatin1String(f.befehl));
            ASSERT_TRUE(a->isVisible());
            meldungen.clear();
            antworten = {antwort};
            ausloesen(f.befehl);
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_EQ(meldungen[0].text, f.frage);
            EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein);
            const bool weg = antwort == platform::Antwort::ja;
            if (std::string(f.befehl) == "AktuelleFolielschen1") {
                EXPECT_EQ(unterebenenliste().contains(QStringLiteral("Leitungen")), !weg);
            } else {
                EXPECT_EQ(kind<QComboBox>("ComboBox5")->findText(QStringLiteral("Keller")) >= 0, !weg);
                EXPECT_EQ(pw.ebenennamen[size_t(keller)].isEmpty(), weg);
            }
        }
    }
}

// "Neue Unterebene...": the offered name typed over, OK. The new sub-layer
// is current, listed, and in the drawing opened again.
TEST_F(WalkWj, NewSubLayerOkAddsTheTypedName)
{
    neu();
    ebene_mit_unterebenen(QStringLiteral("Erdgeschoß"), QStringLiteral("Möbel"));
    const int l = pw.aktuelle_ebene;
    dialog_ok<TUnterebeneNeu>("NeueFolie1", [](TUnterebeneNeu& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Neue Unterebene erstellen"));
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("Unterebene 3"));
        EXPECT_FALSE(d.CheckBox1->isVisible());
        eintippen(d, d.Edit1, QStringLiteral("Elektro/Sanitär"));
    });
    EXPECT_EQ(pw.aktuelle_unterebene, 3);
    EXPECT_EQ(kind<QComboBox>("ComboBox8")->currentText(), QStringLiteral("Elektro/Sanitär"));
    speichern_und_oeffnen("neu_unterebene.drz");
    EXPECT_EQ(pw.unterebenennamen[size_t(l)][3], QStringLiteral("Elektro/Sanitär"));
    EXPECT_EQ(unterebenenliste(),
              (QStringList{QStringLiteral("Unterebene 1"), QStringLiteral("Möbel"), QStringLiteral("Elektro/Sanitär")}));
}

// "Sichtbare Ebenen...": the chosen layers shown, the first unmarked, OK.
// Its circle leaves the screen; the choice is in the drawing opened again.
TEST_F(WalkWj, LayerDisplayOkHidesTheUnmarkedOnes)
{
    neu();
    blatt_einrichten();
    kreis_um(250); // on the first layer
    ebene_mit_unterebenen(QStringLiteral("Obergeschoß"), QStringLiteral("Türen"));
    kreis_um(150);
    knopf_klicken("SpeedButton75"); // all layers shown
    pw.teilaufbau = 0;
    fenster->Figurzeichnen();
    QApplication::processEvents();
    ASSERT_TRUE(gezeichnet(150, 350));
    ASSERT_TRUE(gezeichnet(150, 450));
    const QString erste = pw.ebenennamen[1];

    dialog_ok<TSichtbareEbenen>("SichtbarePlanteile1", [erste](TSichtbareEbenen& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Ebenen"));
        klicken(d.modus[2]);
        ASSERT_EQ(d.liste->count(), 2);
        nur_markiert_lassen(d.liste, [&](const QString& s) { return s != erste; });
    });
    EXPECT_EQ(pw.ebenenanzeigemodus, 2);
    EXPECT_TRUE(fenster->aktion(QStringLiteral("SpeedButton76"))->isChecked());
    pw.teilaufbau = 0;
    fenster->Figurzeichnen();
    QApplication::processEvents();
    EXPECT_TRUE(gezeichnet(150, 350));
    EXPECT_FALSE(gezeichnet(150, 450));

    speichern_oeffnen_gleiche_ansicht("ebenen.drz");
    EXPECT_EQ(pw.ebenenanzeigemodus, 2);
    EXPECT_TRUE(gezeichnet(150, 350));
    EXPECT_FALSE(gezeichnet(150, 450));
}

} // namespace
