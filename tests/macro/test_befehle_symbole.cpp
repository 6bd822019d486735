// Symbol, mask and bill-of-materials keywords: LOADSYM, GETSYMINFO,
// SETSYMINFO, SETSYMMASK, CREATEMASK, SETMASK, CREATESYMLIST, GETLISTINFO,
// SETMASPROFILE.

#include <QDir>
#include <QFile>
#include <cmath>
#include <stdexcept>

#include "files/einstellungen.h"
#include "files/symboldatei.h"
#include "macro/befehle_symbole.h"
#include "makrotest.h"
#include "measure/vermassung.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/inidatei.h"
#include "platform/oberflaeche.h"
#include "text_symbols/stueckliste.h"
#include "text_symbols/symbolinfo.h"
#include "waechter_erwartet.h"

using model::pw;

namespace {

// A "Dralmin850Sym" symbol drawn at `massstab`: a group named `gruppe`
// holding one line from (0, 0) to (breite, hoehe).
QByteArray symbol(const QByteArray& gruppe, double breite = 40, double hoehe = 20, double massstab = 100)
{
    QByteArray d;
    auto wert = [&d](auto v) { d.append(reinterpret_cast<const char*>(&v), sizeof v); };
    d.append(char(13)).append("Dralmin850Sym");
    wert(int32_t(0));
    d.append('\0');
    d.append('\0');
    d.append(QByteArray(240, '\1'));
    wert(massstab);
    d.append('G');
    for (double v : {0.0, 0.0, breite, hoehe}) wert(v);
    d.append(char(gruppe.size())).append(gruppe);
    d.append('R');
    for (double v : {0.0, 0.0, breite, hoehe}) wert(v);
    d.append('Y').append('Z');
    return d;
}

class BefehleSymbole : public Makrotest {
protected:
    void SetUp() override
    {
        Makrotest::SetUp();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.massstab = 100;
        pw.einheitenfaktor = 1;
        pw.zoomfaktor = 1;
        QDir(ordner.path()).mkpath(QStringLiteral("Symbolinformationen"));
        QDir(ordner.path()).mkpath(QStringLiteral("makros/moebel"));
        symbole::symbolinfo_ordner_einrichten(pfad(QStringLiteral("Symbolinformationen/")), QString());
        makro::makrowerte.makroverzeichnis = pfad(QStringLiteral("makros/"));
    }
    QString info(const QString& name) const { return pfad(QStringLiteral("Symbolinformationen/")) + name; }
    QString lesen(const QString& datei, const QString& abschnitt, const QString& schluessel) const
    {
        return platform::TIniDatei(info(datei)).lesen_text(abschnitt, schluessel, QStringLiteral("<fehlt>"));
    }
    // The current lines' end points.
    static std::vector<std::array<double, 4>> linien()
    {
        std::vector<std::array<double, 4>> l;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p))
                if (auto* d = model::linie_datensatz(p)) l.push_back({d->x1, d->y1, d->x2, d->y2});
        return l;
    }
    int fehlercode_meldungen(const QString& teil) const
    {
        int n = 0;
        for (const auto& m : meldungen) n += m.text.contains(teil) ? 1 : 0;
        return n;
    }
};

TEST_F(BefehleSymbole, LoadsymSuchtMitEndungUndSetztAufDasBlatt)
{
    datei_schreiben(QStringLiteral("makros/moebel/Stuhl.DRS"), symbol("Stuhl.DRS"));
    pw.blatt_x = 100;
    pw.blatt_y = 50;
    EXPECT_EQ(lauf("(Stuhl) 0 LOADSYM"), QStringList());
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(linien().size(), 1u);
    EXPECT_EQ(linien()[0], (std::array<double, 4>{100, 50, 140, 70}));
    // Placed and deselected; the undo step holds the whole symbol.
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    model::schritt_zurueck();
    EXPECT_TRUE(linien().empty());

    // "stuhl.drs" has its extension already; the search ignores letter case.
    EXPECT_EQ(lauf("(stuhl.drs) 0 LOADSYM"), QStringList());
    EXPECT_EQ(linien().size(), 1u);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(BefehleSymbole, LoadsymOhneDateiIstFehler20)
{
    EXPECT_EQ(lauf("(Fehlt) 0 LOADSYM 7"), QStringList());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Das Symbol Fehlt.DRS konnte nicht gefunden werden."));
    EXPECT_EQ(pw.objektanzahl, 0);

    // Found in the catalogue folder when the macro folders hold nothing.
    QDir(ordner.path()).mkpath(QStringLiteral("katalog"));
    datei_schreiben(QStringLiteral("katalog/Fehlt.DRS"), symbol("Fehlt.DRS"));
    makro::symbolbefehlsanschluesse().symbolverzeichnis = [this] { return pfad(QStringLiteral("katalog")); };
    meldungen.clear();
    lauf("(Fehlt) 0 LOADSYM");
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(linien().size(), 1u);
}

TEST_F(BefehleSymbole, LoadsymModiGroesseUndDrehung)
{
    // Drawn at 1:1 onto a 1:1 drawing: macro units and world units agree.
    datei_schreiben(QStringLiteral("makros/Q.DRS"), symbol("Q.DRS", 2, 2, 1));
    pw.massstab = 1;
    pw.blatt_x = pw.blatt_y = 0;
    struct Fall {
        const char* quelle;
        std::array<double, 4> linie;
    };
    const Fall faelle[] = {
        {"1 2 (Q) 1 LOADSYM", {0, 0, 1, 1}},      // uniform: the smaller factor
        {"1 2 (Q) 4 LOADSYM", {0, 0, 1, 2}},      // separate for x and y
        {"1 2 (Q) 0 LOADSYM", {0, 0, 2, 2}},      // mode 0 takes no extras (they stay on the stack)
        {"(Q) (x) LOADSYM", {0, 0, 2, 2}},        // a mode that is no number counts as 0
        {"(a) 2 (Q) 4 LOADSYM", {0, 0, 2, 2}},    // a size that is no number: no sizing
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.quelle);
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        lauf(QString::fromUtf8(f.quelle));
        ASSERT_EQ(linien().size(), 1u);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(linien()[0][size_t(i)], f.linie[size_t(i)], 1e-9) << i;
    }

    // Mode 2 turns by 90 degrees about the symbol's origin.
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    lauf("90 (Q) 2 LOADSYM");
    ASSERT_EQ(linien().size(), 1u);
    const auto l = linien()[0];
    EXPECT_NEAR(std::hypot(l[2] - l[0], l[3] - l[1]), std::hypot(2, 2), 1e-9);
    EXPECT_NEAR(l[0], 0, 1e-9);
    EXPECT_NEAR(std::abs(l[2]), 2, 1e-9);
    EXPECT_NEAR(std::abs(l[3]), 2, 1e-9);
    EXPECT_LT(l[2] * l[3], 0); // the diagonal is turned onto the other one
}

TEST_F(BefehleSymbole, LoadsymPasstDenMassstabAnUndMeldetFehlendeExtras)
{
    datei_schreiben(QStringLiteral("makros/Halb.DRS"), symbol("Halb.DRS", 40, 20, 50));
    pw.blatt_x = pw.blatt_y = 0;
    lauf("(Halb) 0 LOADSYM");
    ASSERT_EQ(linien().size(), 1u);
    EXPECT_NEAR(linien()[0][2], 20, 1e-9);

    // Mode 3 with nothing below the file name: error 1, inserted unturned.
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    lauf("(Halb) 3 LOADSYM");
    EXPECT_EQ(fehlercode_meldungen(QStringLiteral("Zuwenig Parameter für LOADSYM")), 1);
    ASSERT_EQ(linien().size(), 1u);
    EXPECT_NEAR(linien()[0][2], 20, 1e-9);
}

// A symbol whose placing fails halfway (here the move) is taken out again and
// the run stops with the keyword's failure; the symbols before it stay and
// no redo brings the half-placed one back.
TEST_F(BefehleSymbole, LoadsymDasBeimPlatzierenScheitertHinterlaesstNichts)
{
    Twaechter_erwartet erwartet("macro/makrobefehle/ausfuehren_zweig");
    datei_schreiben(QStringLiteral("makros/Q.DRS"), symbol("Q.DRS", 2, 2, 100));
    pw.blatt_x = 100;
    pw.blatt_y = 50;
    lauf("(Q) 0 LOADSYM");
    ASSERT_EQ(linien().size(), 1u);
    platform::oberflaeche().wartecursor = [](bool an) {
        if (an) throw std::runtime_error("kaputt");
    };
    EXPECT_EQ(lauf("1 1 (Q) 1 LOADSYM 7"), QStringList());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Schwerer Fehler bei LOADSYM"));
    EXPECT_EQ(linien(), (std::vector<std::array<double, 4>>{{100, 50, 102, 52}}));
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    EXPECT_EQ(model::modellwerte.symbol_eingefuegt, 0);
    EXPECT_FALSE(model::speicher.redo_moeglich);
    model::schritt_vor();
    EXPECT_EQ(linien().size(), 1u);
    // The step before is still the one undo takes back.
    model::schritt_zurueck();
    EXPECT_TRUE(linien().empty());
}

TEST_F(BefehleSymbole, SymbolinformationenLesenUndSchreiben)
{
    // No label "Farbe": "-".
    EXPECT_EQ(lauf("(Tisch.DRS) (Farbe) GETSYMINFO"), QStringList{"-"});
    // Matching ignores case; the value goes into every matching field.
    platform::TIniDatei(info("Tisch.DRS.ini")).schreiben_text("Tisch.DRS", "l6", "material");
    EXPECT_EQ(lauf("(/x/Tisch.DRS) (MATERIAL) (Eiche) SETSYMINFO"), QStringList());
    EXPECT_EQ(lesen("Tisch.DRS.ini", "Tisch.DRS", "e3"), QStringLiteral("Eiche"));
    EXPECT_EQ(lesen("Tisch.DRS.ini", "Tisch.DRS", "e6"), QStringLiteral("Eiche"));
    EXPECT_EQ(lauf("(Tisch.DRS) (Material) GETSYMINFO"), QStringList{"Eiche"});
    EXPECT_EQ(lauf("1 (Tisch.DRS) (bezeichnung) GETSYMINFO"), (QStringList{"1", ""}));
    EXPECT_EQ(lauf("(Tisch.DRS) GETSYMINFO"), QStringList{"Tisch.DRS"});
    EXPECT_EQ(fehlercode_meldungen(QStringLiteral("Zuwenig Parameter für GETSYMINFO")), 1);
    // A symbol name with a folder part never writes outside the folder.
    lauf("(../../Boese.DRS) (Preis) (1) SETSYMINFO");
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("Boese.DRS.ini"))));
    EXPECT_EQ(lesen("Boese.DRS.ini", "Boese.DRS", "e5"), QStringLiteral("1"));
}

TEST_F(BefehleSymbole, MaskenAnlegenUndZuweisen)
{
    // n = 12: ten labels, two values dropped; label 1 is the one right below the name.
    EXPECT_EQ(lauf("(bleibt) (u) (z) (L10) (L9) (L8) (L7) (L6) (L5) (L4) (L3) (L2) (Breite) (Fenster) 12 CREATEMASK"),
              QStringList{"bleibt"});
    EXPECT_EQ(lesen("MASK_Fenster.ini", "Eingabemaske", "l1"), QStringLiteral("Breite"));
    EXPECT_EQ(lesen("MASK_Fenster.ini", "Eingabemaske", "l10"), QStringLiteral("L10"));
    EXPECT_EQ(lesen("Mask_List.ini", "Eingabemasken", "1"), QStringLiteral("Fenster"));
    EXPECT_EQ(lesen("Mask_List.ini", "Eingabemasken", "2"), QStringLiteral("Standard"));

    lauf("(Tür.DRS) (Preis) (99) SETSYMINFO");
    EXPECT_EQ(lauf("(Tür.DRS) (FENSTER) SETSYMMASK"), QStringList());
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(lesen("Tür.DRS.ini", "Tür.DRS", "Mask"), QStringLiteral("Fenster"));
    EXPECT_EQ(lesen("Tür.DRS.ini", "Tür.DRS", "l1"), QStringLiteral("Breite"));
    EXPECT_EQ(lesen("Tür.DRS.ini", "Tür.DRS", "e5"), QStringLiteral("99"));

    lauf("(Tür.DRS) (Keine) SETSYMMASK");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Datenmaske Keine nicht vorhanden"));

    // A mask name with a folder part is refused: no file anywhere.
    meldungen.clear();
    lauf("(A) (../Boese) 1 CREATEMASK");
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("Boese.ini"))));
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("MASK_../Boese.ini"))));
    EXPECT_EQ(lesen("Mask_List.ini", "Eingabemasken", "Anzahl"), QStringLiteral("2"));
    // Fewer labels than n: error 1.
    lauf("(Name) 3 CREATEMASK");
    EXPECT_EQ(fehlercode_meldungen(QStringLiteral("Zuwenig Parameter für CREATEMASK")), 1);
}

TEST_F(BefehleSymbole, StuecklisteErzeugenUndLesen)
{
    datei_schreiben(QStringLiteral("makros/Tisch.DRS"), symbol("Tisch.DRS"));
    datei_schreiben(QStringLiteral("makros/Stuhl.DRS"), symbol("Stuhl.DRS"));
    lauf("(Tisch) 0 LOADSYM (Stuhl) 0 LOADSYM (Tisch) 0 LOADSYM");

    // Before any list: error 16.
    lauf("(Anzahl) 1 GETLISTINFO");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Es wurde noch keine Stückliste erzeugt."));
    meldungen.clear();

    EXPECT_EQ(lauf("(alle symbole) CREATESYMLIST"), QStringList{"2"});
    EXPECT_EQ(makro::symbolbefehlswerte.stueckliste_erzeugt, 1);
    // Every run starts without a list: each case makes it first.
    const QString liste = QStringLiteral("(alle symbole) CREATESYMLIST POP ");
    struct Fall {
        const char* quelle;
        QString ergebnis;
    };
    const Fall faelle[] = {
        {"(symbolname) 1 GETLISTINFO", "Tisch.DRS"},
        {"(ANZAHL) 1 GETLISTINFO", "2"},
        {"(Anzahl) 2 GETLISTINFO", "1"},
        {"(Dateiname) 0 GETLISTINFO", "Dateiname"},
        {"(Anzahl) 3 GETLISTINFO", ""},
        {"(Anzahl) -1 GETLISTINFO", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(lauf(liste + QString::fromUtf8(f.quelle)), QStringList{f.ergebnis}) << f.quelle;
    EXPECT_TRUE(meldungen.empty());

    const std::pair<const char*, const char*> fehler[] = {
        {"(alle symbole) CREATESYMLIST POP (Preis) 1 GETLISTINFO", "Der Eintrag \"Preis\" ist in der aktuellen Stückliste nicht vorhanden"},
        {"(alle symbole) CREATESYMLIST POP (Anzahl) (x) GETLISTINFO", "Zugriffsfehler auf die Stückliste bei GETLISTINFO."},
        {"(Gibtsnicht) CREATESYMLIST", "Die Stückliste \"Gibtsnicht\" kann nicht erzeugt werden"},
    };
    for (const auto& [quelle, text] : fehler) {
        meldungen.clear();
        lauf(QString::fromUtf8(quelle));
        ASSERT_EQ(meldungen.size(), 1u) << quelle;
        EXPECT_EQ(meldungen[0].text, QString::fromUtf8(text));
    }
    EXPECT_EQ(makro::symbolbefehlswerte.stueckliste_erzeugt, 0);

    // A list without entries: error 19.
    meldungen.clear();
    lauf("(Standard) CREATESYMLIST (Anzahl) 1 GETLISTINFO");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Die gewählte Stückliste enthält keine Einträge"));
}

TEST_F(BefehleSymbole, SetmaskWaehltDieArtFuerDasNaechsteMal)
{
    EXPECT_EQ(lauf("(alle BENANNTEN gruppen) SETMASK"), QStringList{"1"});
    EXPECT_EQ(symbole::stuecklistenwerte.stuecklistenart, 1);
    EXPECT_EQ(lauf("(Keine) SETMASK"), QStringList{"0"});
    EXPECT_EQ(symbole::stuecklistenwerte.stuecklistenart, 1);
    lauf("SETMASK");
    EXPECT_EQ(fehlercode_meldungen(QStringLiteral("Zuwenig Parameter für SETMASK")), 1);
}

TEST_F(BefehleSymbole, SetmasprofileUebernimmtDasProfil)
{
    files::TVermassOpt opt;
    opt.schriftname = QStringLiteral("Courier New");
    ASSERT_TRUE(files::vermassung_schreiben(pfad(QStringLiteral("makros/moebel/Schmal.drb")), opt));
    lauf("(Fehlt) SETMASPROFILE");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Das Bemaßungsprofil Fehlt.DRB konnte nicht gefunden werden."));
    meldungen.clear();
    EXPECT_EQ(lauf("(schmal) SETMASPROFILE"), QStringList());
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(files::vermassung_aus_einstellungen().schriftname, QStringLiteral("Courier New"));

    // A profile the dimension dialog saved in the user's folder is found too.
    QDir(ordner.path()).mkpath(QStringLiteral("profile"));
    messen::profilordner_ersetzen(pfad(QStringLiteral("profile")));
    opt.schriftname = QStringLiteral("Liberation Sans");
    ASSERT_TRUE(files::vermassung_schreiben(pfad(QStringLiteral("profile/Breit.drb")), opt));
    lauf("(Breit) SETMASPROFILE");
    messen::profilordner_ersetzen(std::nullopt);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(files::vermassung_aus_einstellungen().schriftname, QStringLiteral("Liberation Sans"));
}

} // namespace
