// Macros started from the "Makros" menu ("Makro ausführen") that place texts,
// group and measure, change layers and the sheet, and insert symbols: what
// the window, the drawing and the files show afterwards.

#include "makrolauf_test.h"
#include "symboldatei_test.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QTableView>
#include <array>
#include <cmath>

#include "input/fensterwerte.h"
#include "macro/makrocompiler.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "macro/makrozeichnen.h"
#include "mainwindow/ebenenmanager.h"
#include "mainwindow/fenster_makros.h"
#include "mainwindow/fenster_symbole.h"
#include "model/ebenen.h"
#include "model/elementdaten.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "platform/canvas_schrift.h"
#include "platform/inidatei.h"
#include "platform/system.h"
#include "platform/zahlen.h"
#include "text_symbols/forms/stueckliste_form.h"
#include "text_symbols/symbolinfo.h"

using model::pw;

namespace {

class Makrolaeufe : public Makrolauftest {
protected:
    // A number as the run wrote it (the decimal separator is the system's).
    static double zahl(const QString& text) { return double(model::zahltext_lesen(text)); }
    QString letzte_meldung() const { return meldungen.empty() ? QString() : meldungen.back().text; }
    static std::vector<int32_t> elemente()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p)) r.push_back(p);
        return r;
    }
};

// A text a macro makes is made as a text of the drawing holds it: a line
// longer than 255 characters is broken after a blank or where it is full,
// what goes beyond 255 lines is left off with one note at the run's end, and
// the drawing saved and opened again holds the lines the window showed.
TEST_F(Makrolaeufe, LongMacroTextsAreMadeAsTheDrawingHoldsThemAndSavedAsShown)
{
    TFenster& f = bereit();
    const QString gekuerzt = QStringLiteral("1 Texte waren länger, als ein Text der Zeichnung sein kann (höchstens 255 "
                                            "Zeilen zu je 255 Zeichen), und wurden gekürzt.");
    const struct {
        const char* quelle;
        QString ganz;    // the text the macro gave, its lines joined
        qsizetype bleibt; // how much of it the drawing keeps
    } faelle[] = {
        {"(ab cd) 10 { DUP STRADD } SHOW", QStringLiteral("ab cd").repeated(1024), 5 * 1024},
        {"(x) 17 { DUP STRADD } SHOW", QString(1 << 17, QLatin1Char('x')), 255 * 255},
        {"(a) (y) 9 { DUP STRADD } 2 SHOWBLOCK", QStringLiteral("a") + QString(512, QLatin1Char('y')), 513},
    };
    std::vector<std::vector<QString>> gezeigt;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.quelle);
        meldungen.clear();
        laufen(QString::fromUtf8(fall.quelle));
        const auto* t = model::fliesstext_datensatz(pw.einfuegeposition);
        ASSERT_NE(t, nullptr);
        ASSERT_LE(t->zeilenanzahl, 255);
        QString zusammen;
        std::vector<QString> zeilen;
        for (int k = 1; k <= t->zeilenanzahl; ++k) {
            EXPECT_LE(t->zeilen[size_t(k)].size(), 255) << k;
            EXPECT_EQ(t->formate[size_t(k)].size(), t->zeilen[size_t(k)].size()) << k;
            zusammen += t->zeilen[size_t(k)];
            zeilen.push_back(t->zeilen[size_t(k)]);
        }
        EXPECT_EQ(zusammen, fall.ganz.left(fall.bleibt));
        EXPECT_EQ(letzte_meldung(), fall.bleibt < fall.ganz.size() ? gekuerzt : QString());
        gezeigt.push_back(zeilen);
    }

    speicherziel = pfad("texte.drz");
    f.Sichernunter1Click();
    ASSERT_TRUE(QFileInfo::exists(speicherziel));
    f.zeichnung_oeffnen(speicherziel);
    std::vector<std::vector<QString>> gelesen;
    for (int32_t p : elemente()) {
        const auto* t = model::fliesstext_datensatz(p);
        if (!t) continue;
        std::vector<QString> zeilen;
        for (int k = 1; k <= t->zeilenanzahl; ++k) zeilen.push_back(t->zeilen[size_t(k)]);
        gelesen.push_back(zeilen);
    }
    EXPECT_EQ(gelesen, gezeigt);
}

TEST_F(Makrolaeufe, LayerAndSheetKeywordsShowInTheLayerBarMenusAndSheet)
{
    TFenster& f = bereit();
    pw.einheit = 3;
    pw.einheitenfaktor = 0.001;
    pw.massstab = 100;
    const int vorher = model::erste_freie_ebene();
    ASSERT_GT(vorher, 1);
    QComboBox* ebenen = f.ebenenliste();
    QComboBox* unterebenen = f.unterebenenliste();
    auto* massstab = f.findChild<QLabel*>(QStringLiteral("Panel1"));
    ASSERT_NE(massstab, nullptr);
    // The layer manager is open: it follows the macro.
    knopf("Ebenenmanager1");
    auto* manager = f.findChild<TEbenenmanager*>();
    ASSERT_TRUE(manager && manager->isVisible());
    auto im_manager = [manager](const QString& name) {
        const QAbstractItemModel* m = manager->tabelle()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString() == name) return true;
        return false;
    };
    auto geprueft = [&](const char* name) {
        QAction* a = f.aktion(QLatin1String(name));
        return a && a->isChecked();
    };

    struct Tzeile {
        const char* quelle;
        std::function<void()> pruefen;
    };
    const Tzeile zeilen[] = {
        {"() 0 CREATELAYER",
         [&] {
             EXPECT_EQ(pw.aktuelle_ebene, vorher);
             EXPECT_EQ(pw.ebenennamen[size_t(vorher)], QStringLiteral("Ebene %1").arg(vorher));
             EXPECT_EQ(ebenen->currentText(), QStringLiteral("Ebene %1").arg(vorher));
             EXPECT_EQ(unterebenen->currentText(), QStringLiteral("Unterebene 1"));
             EXPECT_EQ(variable(QStringLiteral("maßstab")), "100");
         }},
        {"Schnitt 50 CREATELAYER",
         [&] {
             EXPECT_EQ(ebenen->currentText(), QStringLiteral("Schnitt"));
             EXPECT_EQ(massstab->text(), QStringLiteral("M 1:50"));
             EXPECT_TRUE(im_manager(QStringLiteral("Schnitt")));
             EXPECT_EQ(model::ebenenmassstab_wirksam(pw.aktuelle_ebene), 50);
             EXPECT_EQ(variable(QStringLiteral("maßstab")), "50");
             EXPECT_DOUBLE_EQ(zahl(variable(QStringLiteral("workb"))), pw.blattbreite * 0.001 * 50);
         }},
        // An existing name activates its layer; the scale stays its own.
        {"(Ebene 1) 20 CREATELAYER",
         [&] {
             EXPECT_EQ(pw.aktuelle_ebene, 1);
             EXPECT_EQ(ebenen->currentIndex(), 0);
             EXPECT_EQ(model::ebenenmassstab_wirksam(1), 100);
             EXPECT_EQ(variable(QStringLiteral("maßstab")), "100");
         }},
        {"Detail CREATESUBLAYER",
         [&] {
             EXPECT_EQ(unterebenen->currentText(), QStringLiteral("Detail"));
             EXPECT_EQ(pw.unterebenennamen[1][size_t(pw.aktuelle_unterebene)], QStringLiteral("Detail"));
         }},
        {"(Unterebene 1) CREATESUBLAYER", [&] { EXPECT_EQ(pw.aktuelle_unterebene, 1); }},
        {"1,9 SETLAYERVISIBLE GETLAYERVISIBLE",
         [&] {
             EXPECT_EQ(stapel, QStringList{"1"});
             EXPECT_TRUE(geprueft("SpeedButton75"));
             EXPECT_FALSE(geprueft("SpeedButton74"));
             EXPECT_TRUE(manager->modusknopf[1]->isChecked());
         }},
        {"3 SETLAYERVISIBLE GETLAYERVISIBLE", [&] { EXPECT_EQ(stapel, QStringList{"1"}); }},
        {"0 SETLAYERVISIBLE GETLAYERVISIBLE",
         [&] {
             EXPECT_EQ(stapel, QStringList{"0"});
             EXPECT_TRUE(geprueft("SpeedButton74"));
         }},
        {"2 SETSUBLAYERVISIBLE GETSUBLAYERVISIBLE",
         [&] {
             EXPECT_EQ(stapel, QStringList{"2"});
             EXPECT_TRUE(geprueft("SpeedButton79"));
         }},
        {"-1 SETSUBLAYERVISIBLE GETSUBLAYERVISIBLE", [&] { EXPECT_EQ(stapel, QStringList{"2"}); }},
        {"29,7 21 SETFORMAT",
         [&] {
             EXPECT_EQ(pw.blattbreite, 297);
             EXPECT_EQ(pw.blatthoehe, 210);
             EXPECT_EQ(pw.blatt_x, platform::runden(pw.weltbreite / 2.0 - 297 / 2.0));
             EXPECT_EQ(pw.blatt_y, platform::runden(pw.welthoehe / 2.0 - 210 / 2.0));
             const auto& b = pw.blaetter[size_t(pw.aktuelles_blatt)];
             EXPECT_EQ(b.breite, 297);
             EXPECT_EQ(b.hoehe, 210);
             EXPECT_DOUBLE_EQ(zahl(variable(QStringLiteral("workb"))), 29.7);
             EXPECT_DOUBLE_EQ(zahl(variable(QStringLiteral("workh"))), 21);
         }},
    };
    for (const Tzeile& z : zeilen) {
        SCOPED_TRACE(z.quelle);
        meldungen.clear();
        laufen(QString::fromUtf8(z.quelle));
        z.pruefen();
        EXPECT_TRUE(meldungen.empty()) << letzte_meldung().toStdString();
    }
}

// Texts and their attributes; measuring and grouping. Each row a macro file
// run from the menu, checked in the drawing, on the stack and in the window.
TEST_F(Makrolaeufe, TextGroupAndMeasureKeywordsChangeTheDrawingAsShown)
{
    TFenster& f = bereit();
    pw.einheit = 3;
    pw.einheitenfaktor = 0.001;
    pw.massstab = 100;
    auto letzter_text = [] { return model::fliesstext_datensatz(pw.einfuegeposition); };

    struct Tzeile {
        const char* quelle;
        std::function<void()> pruefen;
        const char* meldung = "";
    };
    const Tzeile zeilen[] = {
        {"1 2 MOVETO (Hallo) SHOW",
         [&] {
             const auto* t = letzter_text();
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->zeilenanzahl, 1);
             EXPECT_EQ(t->zeilen[1], QStringLiteral("Hallo"));
             EXPECT_EQ(t->formate[1], QStringLiteral("00000"));
             EXPECT_EQ(t->schriftart, QStringLiteral("Arial"));
             EXPECT_FLOAT_EQ(t->groesse, 3.5f);
             EXPECT_FLOAT_EQ(t->breite, 11); // near(5 × 3,5 × 0,65)
             EXPECT_EQ(t->ausrichtung, 4);
         }},
        {"(Courier) SETFONT 2,5 SCALEFONT 45 TEXTROTATE 3 SETTEXTSTYLE (ab) SHOW",
         [&] {
             const auto* t = letzter_text();
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->schriftart, QStringLiteral("Courier"));
             EXPECT_FLOAT_EQ(t->groesse, 2.5f);
             EXPECT_FLOAT_EQ(t->winkel, 45);
             EXPECT_EQ(t->formate[1], QStringLiteral("33"));
         }},
        {"a (bcd) c 3 SHOWBLOCK",
         [&] {
             const auto* t = letzter_text();
             ASSERT_NE(t, nullptr);
             ASSERT_EQ(t->zeilenanzahl, 3);
             EXPECT_EQ(t->zeilen[1], QStringLiteral("a"));
             EXPECT_EQ(t->zeilen[3], QStringLiteral("c"));
         }},
        // An empty text has one empty line and no width; a block of 0 lines has none.
        {"() SHOW 0 SHOWBLOCK",
         [&] {
             const auto* t = letzter_text();
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->zeilenanzahl, 0);
             const auto e = elemente();
             ASSERT_GE(e.size(), 2u);
             const auto* leer = model::fliesstext_datensatz(e[e.size() - 2]);
             ASSERT_NE(leer, nullptr);
             EXPECT_EQ(leer->zeilenanzahl, 1);
             EXPECT_EQ(leer->zeilen[1], QString());
             EXPECT_FLOAT_EQ(leer->breite, 0);
         }},
        {"400 TEXTROTATE 0 SCALEFONT 8 SETTEXTSTYLE (x) SHOW",
         [&] {
             const auto* t = letzter_text();
             ASSERT_NE(t, nullptr);
             EXPECT_FLOAT_EQ(t->winkel, 0);
             EXPECT_FLOAT_EQ(t->groesse, 3.5f);
             EXPECT_EQ(t->formate[1], QStringLiteral("0"));
         }},
        {"x SCALEFONT", [] {}, "Ungültiger Parameter bei SCALEFONT"},
        {"a b 3 SHOWBLOCK", [] {}, "Zuwenig Parameter für SHOWBLOCK"},
        {"0 0 10 0 10 10 0 10 4 MEASURE", [&] { EXPECT_EQ(stapel, QStringList{"100"}); }},
        {"0 0 5 5 10 10 3 MEASURE 0 MEASURE", [&] { EXPECT_EQ(stapel, (QStringList{"0", "0"})); }},
        {"(Tür) BEGINGROUP 0 0 MOVETO 1 0 LINETO 1 1 LINETO ENDGROUP",
         [&] {
             const auto e = elemente();
             ASSERT_GE(e.size(), 4u);
             const int32_t anfang = e[e.size() - 4];
             ASSERT_EQ(model::objektart_lesen(anfang), model::art_gruppenanfang);
             EXPECT_EQ(model::gruppe_datensatz(anfang)->name, QStringLiteral("Tür"));
             for (int32_t p : e) EXPECT_EQ(model::auswahlmarke_lesen(p), 0) << p;
         }},
        {"ENDGROUP", [] {}, "ENDGROUP ohne GROUP"},
    };
    for (const Tzeile& z : zeilen) {
        SCOPED_TRACE(z.quelle);
        meldungen.clear();
        laufen(QString::fromUtf8(z.quelle));
        z.pruefen();
        EXPECT_EQ(letzte_meldung(), QString::fromUtf8(z.meldung));
    }

    // The text width is measured with the font the macro set, a character
    // cell of 157 pixels per unit of size; bold text is wider.
    platform::Logfont schrift;
    schrift.hoehe = 550; // a cell height: 157 × 3,5
    schrift.gewicht = 400;
    schrift.schriftname = QStringLiteral("Arial");
    const int pixel = platform::textbreite(schrift, QStringLiteral("Wand"));
    laufen(QStringLiteral("(Wand) TEXTWIDTH"));
    ASSERT_EQ(stapel.size(), 1);
    EXPECT_NEAR(zahl(stapel[0]), pixel * 0.001 * 100 / 100, 1e-6);
    laufen(QStringLiteral("1 SETTEXTSTYLE (Wand) TEXTWIDTH"));
    ASSERT_EQ(stapel.size(), 1);
    EXPECT_GT(zahl(stapel[0]), pixel * 0.001);

    // With the tool "Strecken messen ohne Maßlinie" chosen, a measured line
    // still gets its dimension line and the tool stays as it was.
    knopf_klicken("ToolButton196");
    ASSERT_EQ(pw.bemassungseinstellungen.ohne_masslinie, 1);
    laufen(QStringLiteral("0 0 10 0 5 3 MEASURELINE"));
    const auto* m = model::bemassung_datensatz(pw.einfuegeposition);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->stil.ohne_masslinie, 0);
    EXPECT_EQ(pw.bemassungseinstellungen.ohne_masslinie, 1);
    EXPECT_TRUE(f.aktion(QStringLiteral("ToolButton196"))->isChecked());

    // Saved and opened again, the macro's texts are there as placed.
    meldungen.clear();
    speicherziel = pfad(QStringLiteral("texte.drz"));
    f.Sichernunter1Click();
    ASSERT_EQ(pw.zeichnung_geaendert, 0);
    f.zeichnung_oeffnen(speicherziel);
    int bloecke = 0, leere = 0, ohne_zeilen = 0;
    for (int32_t p : elemente()) {
        const auto* t = model::fliesstext_datensatz(p);
        if (!t) continue;
        if (t->zeilenanzahl == 3) bloecke += t->zeilen[2] == QStringLiteral("bcd") ? 1 : 0;
        if (t->zeilenanzahl == 1) leere += t->zeilen[1].isEmpty() ? 1 : 0;
        ohne_zeilen += t->zeilenanzahl == 0 ? 1 : 0;
    }
    EXPECT_EQ(bloecke, 1);
    EXPECT_EQ(leere, 1);
    EXPECT_EQ(ohne_zeilen, 1);
    EXPECT_TRUE(meldungen.empty()) << letzte_meldung().toStdString();
}

// Symbols from the window's symbol folder, their attributes and the bill of
// materials, run from the menu.
TEST_F(Makrolaeufe, SymbolKeywordsInsertAndDescribeSymbols)
{
    bereit();
    pw.einheit = 1;
    pw.einheitenfaktor = 1;
    pw.massstab = 100;
    QDir(ordner.path()).mkpath(QStringLiteral("Symbole/Moebel"));
    datei_schreiben(QStringLiteral("Symbole/Moebel/Stuhl.DRS"), gruppensymbol("Stuhl.DRS", false));
    fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("Symbole/"));
    auto linien = [] {
        std::vector<std::array<double, 4>> l;
        for (int32_t p : elemente())
            if (const auto* d = model::linie_datensatz(p)) l.push_back({d->x1, d->y1, d->x2, d->y2});
        return l;
    };

    // Not beside the macro: found below the symbol folder, placed on the sheet origin.
    laufen(QStringLiteral("(Stuhl) 0 LOADSYM"));
    EXPECT_TRUE(meldungen.empty()) << letzte_meldung().toStdString();
    ASSERT_EQ(linien().size(), 1u);
    EXPECT_EQ(linien()[0], (std::array<double, 4>{double(pw.blatt_x), double(pw.blatt_y), pw.blatt_x + 40.0,
                                                  pw.blatt_y + 20.0}));
    // One step of the window's undo.
    knopf("ToolButton21");
    EXPECT_TRUE(linien().empty());

    // The modes: sizes in the display unit (m at 1:100 here: 2 is 20 world
    // units), the angle about the symbol's origin, then placed on the sheet
    // origin, as no macro has set a current point yet. The 40 × 20 line is
    // seen as its extent along x and y.
    pw.einheit = 3;
    pw.einheitenfaktor = 0.001;
    struct Tmodus {
        const char* quelle;
        double breit, hoch;
    };
    const Tmodus modi[] = {
        {"2 2 (Stuhl) 1 LOADSYM", 20, 10},           // uniform: the smaller factor
        {"2 2 (Stuhl) 4 LOADSYM", 20, 20},           // separate for x and y
        {"2 2 90 (Stuhl) 3 LOADSYM", 10, 20},        // uniform, then turned
        {"4 1 90 (Stuhl) 5 LOADSYM", 10, 40},        // separate, then turned
        {"90 (Stuhl) 2 LOADSYM", 20, 40},            // turned only
        {"9 9 (Stuhl) 7 LOADSYM", 40, 20},           // any other mode takes no extras
        {"x 2 (Stuhl) 1 LOADSYM", 40, 20},           // a size that is no number: no sizing
        {"Fein 50 CREATELAYER (Stuhl) 0 LOADSYM", 80, 40}, // drawn at 1:100, kept real size at 1:50
    };
    for (const Tmodus& m : modi) {
        SCOPED_TRACE(m.quelle);
        meldungen.clear();
        const size_t vorher = linien().size();
        laufen(QString::fromUtf8(m.quelle));
        EXPECT_TRUE(meldungen.empty()) << letzte_meldung().toStdString();
        ASSERT_EQ(linien().size(), vorher + 1);
        const auto neu = linien().back();
        EXPECT_NEAR(neu[0], pw.blatt_x, 1e-6);
        EXPECT_NEAR(neu[1], pw.blatt_y, 1e-6);
        EXPECT_NEAR(std::abs(neu[2] - neu[0]), m.breit, 1e-6);
        EXPECT_NEAR(std::abs(neu[3] - neu[1]), m.hoch, 1e-6);
    }
    laufen(QStringLiteral("(Ebene 1) 0 CREATELAYER"));
    pw.einheit = 1;
    pw.einheitenfaktor = 1;

    // Turned by 90 degrees about its origin, then placed on the current point.
    const size_t vorher = linien().size();
    laufen(QStringLiteral("3 4 MOVETO 90 (Stuhl.drs) 2 LOADSYM"));
    ASSERT_EQ(linien().size(), vorher + 1);
    double x = 0, y = 0;
    makro::punkt_umrechnen(QStringLiteral("3"), QStringLiteral("4"), x, y);
    const auto l = linien().back();
    EXPECT_NEAR(l[0], x, 1e-6);
    EXPECT_NEAR(l[1], y, 1e-6);
    EXPECT_NEAR(std::abs(l[2] - l[0]), 20, 1e-6) << "turned: the 40 long side stands upright";
    EXPECT_NEAR(std::abs(l[3] - l[1]), 40, 1e-6);

    struct Tzeile {
        const char* quelle;
        QStringList stapel;
        const char* meldung;
    };
    const Tzeile zeilen[] = {
        {"(Tisch) 0 LOADSYM", {}, "Das Symbol Tisch.DRS konnte nicht gefunden werden."},
        {"(Stuhl.DRS) (Farbe) GETSYMINFO", {"-"}, ""},
        {"(Preis:) (Material:) (Holz) 2 CREATEMASK (Stuhl.DRS) (Holz) SETSYMMASK "
         "(Stuhl.DRS) (MATERIAL:) (Eiche) SETSYMINFO (Stuhl.DRS) (material:) GETSYMINFO",
         {"Eiche"},
         ""},
        {"(alle symbole) CREATESYMLIST (symbolname) 1 GETLISTINFO (Anzahl) 0 GETLISTINFO",
         {"1", "Stuhl.DRS", "Anzahl"}, ""},
        {"(Anzahl) 1 GETLISTINFO", {"Anzahl", "1"}, "Es wurde noch keine Stückliste erzeugt."},
        {"(Keine) SETMASK", {"0"}, ""},
        {"(Fehlt) SETMASPROFILE", {}, "Das Bemaßungsprofil Fehlt.DRB konnte nicht gefunden werden."},
    };
    for (const Tzeile& z : zeilen) {
        SCOPED_TRACE(z.quelle);
        meldungen.clear();
        EXPECT_EQ(laufen(QString::fromUtf8(z.quelle)), z.stapel);
        EXPECT_EQ(letzte_meldung(), QString::fromUtf8(z.meldung));
    }
    // The attributes are in the symbol's file, under the mask's labels.
    const platform::TIniDatei info(symbole::symbolinfowerte.symbolinfo_ordner + QStringLiteral("Stuhl.DRS.ini"));
    EXPECT_EQ(info.lesen_text(QStringLiteral("Stuhl.DRS"), QStringLiteral("e1"), QString()), QStringLiteral("Eiche"));
    EXPECT_EQ(info.lesen_text(QStringLiteral("Stuhl.DRS"), QStringLiteral("Mask"), QString()), QStringLiteral("Holz"));
}

// What a macro leaves behind for the user: the hint goes with the run, an
// open group does not outlive it, the list type chosen is the one the bill of
// materials opens with, and the layer and sheet it made are saved.
TEST_F(Makrolaeufe, WhatAMacroLeavesIsWhatTheUserFindsAfterwards)
{
    TFenster& f = bereit();
    pw.einheit = 3;
    pw.einheitenfaktor = 0.001;
    pw.massstab = 100;

    auto* hinweis = f.findChild<QWidget*>(QStringLiteral("Hintpanel"));
    ASSERT_NE(hinweis, nullptr);
    laufen(QStringLiteral("(Bitte warten) SHOWHINT"));
    EXPECT_FALSE(hinweis->isVisible()) << "the end of the run hides the hint";

    laufen(QStringLiteral("(offen) BEGINGROUP 1 1 LINETO"));
    EXPECT_TRUE(meldungen.empty());
    laufen(QStringLiteral("ENDGROUP"));
    EXPECT_EQ(letzte_meldung(), QStringLiteral("ENDGROUP ohne GROUP")) << "a new run starts without a group";
    for (int32_t p : elemente()) EXPECT_NE(model::objektart_lesen(p), model::art_gruppenanfang);

    for (const auto& [name, art] : {std::pair{"(Alle benannten Gruppen) SETMASK", 1}, {"(alle symbole) SETMASK", 0}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(laufen(QString::fromUtf8(name)), QStringList{"1"});
        knopf("Stckliste1");
        TStueckliste* liste = fenster::stueckliste_fenster(f);
        ASSERT_NE(liste, nullptr);
        EXPECT_EQ(liste->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentIndex(), art);
        liste->close();
    }

    meldungen.clear();
    laufen(QStringLiteral("Schnitt 50 CREATELAYER 29,7 21 SETFORMAT"));
    EXPECT_TRUE(meldungen.empty()) << letzte_meldung().toStdString();
    const int schnitt = pw.aktuelle_ebene;
    // At 1:50 the sheet of 29,7 × 21 m is 594 × 420 mm.
    EXPECT_EQ(pw.blattbreite, 594);
    EXPECT_EQ(pw.blatthoehe, 420);
    const QMenu* blaetter = f.menue(QStringLiteral("AktuellesBlatt1"));
    ASSERT_NE(blaetter, nullptr);
    const auto* eintrag = blaetter->findChild<QAction*>(QStringLiteral("Blattmenue%1").arg(pw.aktuelles_blatt));
    ASSERT_NE(eintrag, nullptr);
    EXPECT_TRUE(eintrag->text().endsWith(QStringLiteral("594 * 420"))) << eintrag->text().toStdString();

    speicherziel = pfad(QStringLiteral("ebenen.drz"));
    f.Sichernunter1Click();
    ASSERT_EQ(pw.zeichnung_geaendert, 0);
    knopf("Neu1");
    f.zeichnung_oeffnen(speicherziel);
    EXPECT_EQ(pw.ebenennamen[size_t(schnitt)], QStringLiteral("Schnitt"));
    EXPECT_EQ(model::ebenenmassstab_wirksam(schnitt), 50);
    const auto& b = pw.blaetter[size_t(pw.aktuelles_blatt)];
    EXPECT_EQ(b.breite, 594);
    EXPECT_EQ(b.hoehe, 420);
    EXPECT_TRUE(meldungen.empty()) << letzte_meldung().toStdString();
}

} // namespace
