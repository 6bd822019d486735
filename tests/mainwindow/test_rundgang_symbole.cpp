// Walks through symbol attributes and the bill of materials in the running
// window, row by row: what the catalogue's "Informationen" dialog shows and
// writes for each kind of attribute and mask file, and the list types and
// columns of "Stückliste" with their export.

#include "fenster_test.h"

#include "input/fensterwerte.h"
#include "mainwindow/fenster_symbole.h"
#include "mainwindow/fensteranschluesse.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/inidatei.h"
#include "text_symbols/forms/stueckliste_form.h"
#include "text_symbols/stueckliste.h"
#include "text_symbols/symbolinfo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

using model::pw;

namespace {

// A symbol file (no preview) whose records are groups with a line each:
// `gruppen` lists the group names, "(" opens a nesting and ")" closes it.
QByteArray symboldatei(const QList<QByteArray>& gruppen)
{
    // The bytes follow a fixed order: a length byte of 13 and the 13 characters of the signature,
    // an int32, two zero bytes, 240 filler bytes, a double, then the group records and a closing
    // 'Z'.
    QByteArray d;
    // Copies the value's memory as it stands, so the type of the argument sets the number of
    // bytes: int32_t(0) gives four, 100.0 eight. Writing 100 instead of 100.0 would shift
    // everything behind it by four bytes.
    auto wert = [&d](auto v) { d.append(reinterpret_cast<const char*>(&v), sizeof v); };
    d.append(char(13)).append("Dralmin850Sym");
    wert(int32_t(0));
    d.append('\0');
    d.append('\0');
    d.append(QByteArray(240, '\1'));
    wert(100.0);
    for (const QByteArray& g : gruppen) {
        // Closes the nesting that an entry ending in "(" left open; it has no name or line of its
        // own.
        if (g == ")") {
            d.append('Y');
            continue;
        }
        // Converted to Latin-1 before its length is taken, because the length byte below counts
        // bytes: "Küche" is six bytes in UTF-8 but five here. The length must fit into that one
        // byte.
        const QByteArray name = QString::fromUtf8(g.endsWith("(") ? g.chopped(1) : g).toLatin1();
        d.append('G');
        for (double v : {0.0, 0.0, 40.0, 20.0}) wert(v);
        d.append(char(name.size())).append(name);
        d.append('R');
        for (double v : {0.0, 0.0, 40.0, 20.0}) wert(v);
        // A plain group ends at once, while one with "(" stays open until its ")". {"Küche(",
        // "Tisch.DRS", ")"} thus gives G R G R Y Y and the final Z, with Tisch.DRS inside Küche.
        if (!g.endsWith("(")) d.append('Y');
    }
    d.append('Z');
    return d;
}

class RundgangSymbole : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        // Answers the open dialog without showing one. The target is read when the dialog is asked
        // for, so one hook serves every later load.
        fenster::fensteranschluesse().oeffnendialog = [this](const QString&, const QString&, const QString&) {
            return oeffnenziel;
        };
    }
    // Joined without a separator, so the folder value has to end with one; an empty name gives the
    // folder itself, which the clean-up of the first test uses.
    QString info(const QString& name) const { return symbole::symbolinfowerte.symbolinfo_ordner + name; }
    void info_schreiben(const QString& name, const QByteArray& inhalt) const
    {
        QFile f(info(name));
        // A failed assertion leaves this helper, not the calling test, which then runs on without
        // the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QString::fromUtf8(inhalt).toLatin1()); // the files are in the Windows code page
    }
    void laden(const QString& datei)
    {
        // Has to be set before the button is pressed, since the hook from SetUp returns it during
        // that press.
        oeffnenziel = datei;
        knopf("Laden1");
    }
    QString oeffnenziel;
};

// The attribute dialog of a catalogue entry, one row per kind of file.
TEST_F(RundgangSymbole, TheAttributeDialogReadsAndWritesEachKindOfFile)
{
    TFenster& f = bereit();
    QDir(ordner.path()).mkpath(QStringLiteral("katalog"));
    fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("katalog/"));
    // Ten entries, one per field: the first five carry the labels of a symbol with nothing stored,
    // the other five are blank.
    const QStringList fuenf{"Bezeichnung", "Beschreibung", "Material", "Gewicht", "Preis", "", "", "", "", ""};
    struct Dialog {
        // Index i of each ten-entry list belongs to the widgets numbered i + 1: "Label", "Edit"
        // and "SpeedButton". `sichtbar` is the state of the edit field, `web` that of the button.
        QStringList beschriftungen, werte, masken;
        QList<bool> sichtbar, web;
        QString maske;
    };
    struct Zeile {
        const char* was;
        const char* symbol;
        QByteArray liste, ini; // "Mask_List.ini" and the symbol's file; empty: none
        // Gets the defaults already filled in, so a row names just its differences; an empty
        // function would throw here, hence the do-nothing lambdas in some rows.
        std::function<void(Dialog&)> erwartet;    // changes the shown state from the one of a fresh symbol
        std::function<void(QDialog&)> tun;        // before OK
        QStringList geschrieben;                  // key=value lines the symbol's file holds afterwards
    };
    const Zeile zeilen[] = {
        {"no files", "Tisch.DRS", "", "", [](Dialog&) {}, {}, {"l1=Bezeichnung", "l6=", "e1=", "Mask=Standard"}},
        {"only the old key N", "Tisch.DRS", "", "[Tisch.DRS]\r\nN=Stuhl\r\n",
         [](Dialog& d) { d.werte[0] = "Stuhl"; }, {}, {"N=Stuhl", "e1=Stuhl"}},
        {"old keys under new ones", "Tisch.DRS", "", "[Tisch.DRS]\r\nB=alt\r\ne2=neu\r\nP=12\r\n",
         [](Dialog& d) {
             // Both B and e2 are stored for the second field, and the new key wins.
             d.werte[1] = "neu";
             // With no e5 in the file the old key P supplies the value; OK then writes it as e5=12
             // and leaves P=12 in place.
             d.werte[4] = "12";
         },
         {}, {"B=alt", "e2=neu", "e5=12", "P=12"}},
        {"own labels and a sixth field", "Tisch.DRS", "", "[Tisch.DRS]\r\nl1=Name\r\nl2=\r\nl6=Farbe\r\ne6=rot\r\n",
         [](Dialog& d) {
             d.beschriftungen[0] = "Name";
             // A stored but empty label is not the same as a missing one: it stays blank and hides
             // its field instead of falling back to "Beschreibung".
             d.beschriftungen[1] = "";
             d.sichtbar[1] = false;
             d.beschriftungen[5] = "Farbe";
             // The sixth field is hidden by default and appears because it has been given a label.
             d.sichtbar[5] = true;
             d.werte[5] = "rot";
         },
         {}, {"l1=Name", "l2=", "l6=Farbe", "e6=rot"}},
        // No mask chosen: OK writes none, the stored one stays.
        {"a mask not in the list", "Tisch.DRS", "", "[Tisch.DRS]\r\nMask=Tür\r\n", [](Dialog& d) { d.maske = ""; },
         {}, {"l1=Bezeichnung", "Mask=Tür"}},
        {"the list in file order, sorted, missing keys Standard", "Tisch.DRS",
         "[Eingabemasken]\r\nAnzahl=3\r\n1=Tür\r\n3=Fenster\r\n", "[Tisch.DRS]\r\nMask=Fenster\r\n",
         [](Dialog& d) {
             // Key 2 is missing although Anzahl is 3, so the names read are Tür, Standard,
             // Fenster, which the box shows in sorted order.
             d.masken = QStringList{"Fenster", "Standard", "Tür"};
             d.maske = "Fenster";
         },
         {}, {"Mask=Fenster"}},
        {"web addresses", "Tisch.DRS", "", "[Tisch.DRS]\r\ne1=https://example.org\r\ne3=hTTp\r\n",
         [](Dialog& d) {
             d.werte[0] = "https://example.org";
             // The four letters alone are enough for the button, in upper or lower case.
             d.werte[2] = "hTTp";
             d.web[0] = true;
             d.web[2] = true;
         },
         [](QDialog& d) {
             // Typed: a blank before the address shows no button.
             auto* e = d.findChild<QLineEdit*>(QStringLiteral("Edit2"));
             auto* web = d.findChild<QToolButton*>(QStringLiteral("SpeedButton2"));
             e->setText(QStringLiteral(" http://example.org"));
             EXPECT_TRUE(web->isHidden());
             e->setText(QStringLiteral("HTTPS://example.org"));
             EXPECT_FALSE(web->isHidden());
         },
         {"e1=https://example.org", "e2=HTTPS://example.org"}},
        {"a mask whose file is missing", "Tisch.DRS", "[Eingabemasken]\r\nAnzahl=2\r\n1=Standard\r\n2=Leer\r\n", "",
         [](Dialog& d) { d.masken = QStringList{"Leer", "Standard"}; },
         [](QDialog& d) {
             // The box is sorted, so index 0 is "Leer", the second entry of the list file.
             auto* box = d.findChild<QComboBox*>(QStringLiteral("ComboBox3"));
             box->setCurrentIndex(0);
             // Setting the index from code does not emit this signal, which Qt sends for a choice
             // by the user.
             emit box->activated(0);
             for (int i = 1; i <= 10; ++i) {
                 EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label%1").arg(i))->text(), QString()) << i;
                 EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i))->isHidden()) << i;
             }
         },
         {"l1=", "l5=", "Mask=Leer"}},
        {"another extension, another file", "Tisch.DET", "", "", [](Dialog&) {}, {}, {"l1=Bezeichnung"}},
    };
    auto* dock = [&] {
        knopf("Symbolmanager1");
        return f.findChild<QDockWidget*>(QStringLiteral("Detailpanel"));
    }();
    ASSERT_NE(dock, nullptr);
    auto* liste = dock->findChild<QListWidget*>(QStringLiteral("Symbollistbox"));
    auto* informationen = dock->findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_TRUE(liste && informationen);
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        // OK writes a file for the symbol and most rows use the same symbol name, so leftovers of
        // the previous row would be read as stored attributes of this one.
        for (const QString& alt : QDir(info(QString())).entryList(QDir::Files)) QFile::remove(info(alt));
        for (const QString& alt : QDir(pfad("katalog")).entryList(QDir::Files)) QFile::remove(pfad("katalog/" + alt));
        datei_schreiben(QStringLiteral("katalog/") + z.symbol, symboldatei({z.symbol}));
        if (!z.liste.isEmpty()) info_schreiben(QStringLiteral("Mask_List.ini"), z.liste);
        if (!z.ini.isEmpty()) info_schreiben(QString::fromUtf8(z.symbol) + ".ini", z.ini);
        // Pressed twice to leave the panel open as before, but with its list read again; the count
        // below checks that it holds this row's one symbol.
        knopf("Symbolmanager1");
        knopf("Symbolmanager1");
        ASSERT_EQ(liste->count(), 1);
        liste->setCurrentRow(0);
        // The state of a fresh symbol: five labelled, visible fields, ten empty values, no web
        // buttons and the mask "Standard". The row's own changes are applied to it before the
        // dialog opens.
        Dialog erwartet{fuenf, QStringList(10, QString()), {"Standard"}, {}, {}, "Standard"};
        for (int i = 0; i < 10; ++i) erwartet.sichtbar << (i < 5);
        for (int i = 0; i < 10; ++i) erwartet.web << false;
        z.erwartet(erwartet);
        bool gezeigt = false;
        // Stands in for the modal run of the dialog and is called during the click further down,
        // so it must be set first and may refer to the locals of this pass.
        fenster::symbolanschluesse().modal = [&](QDialog& d) {
            gezeigt = true;
            Dialog ist;
            for (int i = 1; i <= 10; ++i) {
                ist.beschriftungen << d.findChild<QLabel*>(QStringLiteral("Label%1").arg(i))->text();
                auto* e = d.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i));
                ist.werte << e->text();
                // isHidden gives the field's own state; isVisible would also be false whenever the
                // dialog itself is not on the screen.
                ist.sichtbar << !e->isHidden();
                ist.web << !d.findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(i))->isHidden();
            }
            auto* box = d.findChild<QComboBox*>(QStringLiteral("ComboBox3"));
            for (int i = 0; i < box->count(); ++i) ist.masken << box->itemText(i);
            ist.maske = box->currentText();
            EXPECT_EQ(ist.beschriftungen, erwartet.beschriftungen);
            EXPECT_EQ(ist.werte, erwartet.werte);
            EXPECT_EQ(ist.sichtbar, erwartet.sichtbar);
            EXPECT_EQ(ist.web, erwartet.web);
            EXPECT_EQ(ist.masken, erwartet.masken);
            EXPECT_EQ(ist.maske, erwartet.maske);
            // Runs after the comparisons, so they see the dialog as it opened. Rows with {} hold
            // an empty function, which must not be called.
            if (z.tun) z.tun(d);
            // The dialog's own "Button1", its OK; the button of that name in the catalogue panel
            // is the one that opens the dialog.
            d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            return d.result();
        };
        informationen->click();
        // Without this a dialog that never opened would pass, as the comparisons sit inside the
        // hook.
        EXPECT_TRUE(gezeigt);
        EXPECT_TRUE(meldungen.empty());
        QFile geschrieben(info(QString::fromUtf8(z.symbol) + ".ini"));
        ASSERT_TRUE(geschrieben.open(QIODevice::ReadOnly));
        const QString inhalt = QString::fromLatin1(geschrieben.readAll());
        EXPECT_TRUE(inhalt.startsWith(QStringLiteral("[") + z.symbol + "]")) << inhalt.toStdString();
        // Whole lines are compared, so "l6=" asks for an empty label and is not met by "l6=Farbe".
        const QStringList zeilen_der_datei = inhalt.split(QRegularExpression("\r?\n"));
        for (const QString& k : z.geschrieben) EXPECT_TRUE(zeilen_der_datei.contains(k)) << k.toStdString();
    }
}

// The bill of materials: each list type from its menu entry, the rows and
// columns it shows, the column widths and the export of each.
TEST_F(RundgangSymbole, EachListTypeCountsItsGroupsAndExportsItsColumns)
{
    TFenster& f = bereit();
    info_schreiben(QStringLiteral("Mask_List.ini"), "[Eingabemasken]\r\nAnzahl=2\r\n1=Standard\r\n2=Möbel\r\n");
    // The mask labels fields 1 and 3, which become the columns "Name" and "Preis" of list type 3.
    // The symbol file below fills them from the old key N and from e3.
    info_schreiben(QStringLiteral("MASK_Möbel.ini"), "[Eingabemaske]\r\nl1=Name\r\nl3=Preis\r\n");
    info_schreiben(QStringLiteral("Tisch.DRS.ini"), "[Tisch.DRS]\r\nMask=Möbel\r\nN=Tisch\r\ne3=99\r\n");
    info_schreiben(QStringLiteral("Stuhl.DET.ini"), "[Stuhl.DET]\r\nMask=Standard\r\ne1=Stuhl\r\n");
    const QString tisch = datei_schreiben(QStringLiteral("Tisch.DRS"), symboldatei({"Tisch.DRS"}));
    laden(tisch);
    laden(datei_schreiben(QStringLiteral("Stuhl.DET"), symboldatei({"Stuhl.DET"})));
    // The same file again, after another one: equal groups are counted together even when not
    // loaded in succession, and rows keep the order of first appearance.
    laden(tisch);
    // File name and group name differ on purpose: the lists show the group's name, and "tisch.drs"
    // gets a row apart from "Tisch.DRS".
    laden(datei_schreiben(QStringLiteral("klein.drs"), symboldatei({"tisch.drs"})));
    // By group name the nested Tisch.DRS has its own "=> " row; by file name it joins the two
    // loaded directly, which makes 3, and Küche is not listed.
    laden(datei_schreiben(QStringLiteral("Kueche.DRS"), symboldatei({"Küche(", "Tisch.DRS", ")"})));
    // The HTML title is expected to show this name without its folder.
    pw.speicherdialog_dateiname = pfad(QStringLiteral("Haus 1.drz"));

    using Zeilen = QList<QStringList>;
    struct Zeile {
        const char* eintrag; // the menu entry; nullptr: the list's own box
        int art;
        Zeilen tabelle;      // header and rows, the columns in use
        QByteArray csv;
    };
    // The order matters: the first row opens the window that the second, without a menu entry,
    // switches over. The CSV bytes are Latin-1, and the literals are split after \xfc because the
    // "c" that follows would be read as another hex digit.
    const Zeile zeilen[] = {
        {"Stckliste11", 1,
         {{"Anzahl", "Gruppenname"}, {"2", "Tisch.DRS"}, {"1", "Stuhl.DET"}, {"1", "tisch.drs"}, {"1", "Küche"},
          {"1", "=> Tisch.DRS"}},
         "Anzahl;Gruppenname\r\n2;Tisch.DRS\r\n1;Stuhl.DET\r\n1;tisch.drs\r\n1;K\xfc" "che\r\n1;=> Tisch.DRS\r\n"},
        {nullptr, 0,
         {{"Anzahl", "Dateiname"}, {"3", "Tisch.DRS"}, {"1", "Stuhl.DET"}, {"1", "tisch.drs"}},
         "Anzahl;Dateiname\r\n3;Tisch.DRS\r\n1;Stuhl.DET\r\n1;tisch.drs\r\n"},
        {"SL31", 3,
         {{"Anzahl", "Dateiname", "Name", "Preis"}, {"3", "Tisch.DRS", "Tisch", "99"}},
         "Anzahl;Dateiname;Name;Preis\r\n3;Tisch.DRS;Tisch;99\r\n"},
        {"SL21", 2, {{"Anzahl", "Dateiname"}, {"1", "Stuhl.DET"}}, "Anzahl;Dateiname\r\n1;Stuhl.DET\r\n"},
    };
    // Kept across the rows, since a row without a menu entry works on the window opened before it.
    TStueckliste* sl = nullptr;
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.art);
        if (z.eintrag) {
            knopf(z.eintrag);
            sl = fenster::stueckliste_fenster(f);
        } else {
            auto* box = sl->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
            box->setCurrentIndex(z.art);
            emit box->activated(z.art);
        }
        ASSERT_NE(sl, nullptr);
        ASSERT_TRUE(sl->isVisible());
        // Lets pending layout and resize events run before the viewport's width is read for the
        // column check.
        QApplication::processEvents();
        auto* box = sl->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        EXPECT_EQ(box->count(), 4);
        EXPECT_EQ(box->currentIndex(), z.art);
        auto* raster = sl->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
        // The header is a row of the grid's cells too: the first table has 6 lines with its
        // header, so the grid has 7 rows.
        ASSERT_EQ(raster->rowCount(), z.tabelle.size() + 1) << "one empty row at the end";
        Zeilen ist;
        for (int r = 0; r < raster->rowCount() - 1; ++r) {
            QStringList zeile;
            // Goes through all twelve columns and skips the hidden ones; a cell without an item
            // counts as empty text.
            for (int c = 0; c < 12; ++c)
                if (!raster->isColumnHidden(c)) zeile << (raster->item(r, c) ? raster->item(r, c)->text() : QString());
            ist << zeile;
        }
        EXPECT_EQ(ist, z.tabelle);
        // Every column in use is as wide as the others.
        const int breite = int(std::nearbyint(double(raster->viewport()->width()) / z.tabelle[0].size())) - 1;
        for (int c = 0; c < 12; ++c)
            if (!raster->isColumnHidden(c)) {
                EXPECT_EQ(raster->columnWidth(c), breite) << c;
            }

        // Exported as CSV under a name with another extension, and as HTML without one.
        for (const bool html : {false, true}) {
            fenster::fensteranschluesse().exportdialog = [&](const QString&, const QString&, const QString&,
                                                            int& index) {
                // Index 1 asks for HTML and 2 for CSV. The index decides the format, not the name
                // returned: "liste" ends up as liste.htm and "liste.txt" as liste.csv.
                index = html ? 1 : 2;
                return pfad(html ? QStringLiteral("liste") : QStringLiteral("liste.txt"));
            };
            sl->findChild<QAction*>(QStringLiteral("Speichern1"))->trigger();
            QFile datei(pfad(html ? QStringLiteral("liste.htm") : QStringLiteral("liste.csv")));
            ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
            const QByteArray inhalt = datei.readAll();
            if (!html) {
                // The CSV is compared byte for byte, line ends and code page included; the HTML
                // below is checked by parts.
                EXPECT_EQ(inhalt, z.csv);
                continue;
            }
            EXPECT_TRUE(inhalt.contains("<title>St\xfc" "ckliste Haus 1.drz</title>")) << inhalt.toStdString();
            // The header line is a table row with ordinary cells, so it counts as well: list type
            // 3 has 2 rows of 4 columns, which makes 8 cells.
            EXPECT_EQ(inhalt.count("  <tr>"), z.tabelle.size());
            EXPECT_EQ(inhalt.count("    <td>"), z.tabelle.size() * z.tabelle[0].size());
            // Cell texts are escaped ("=> " of a nested group).
            EXPECT_TRUE(inhalt.contains("    <td>" + z.tabelle.back().back().toHtmlEscaped().toLatin1() + "&nbsp;</td>"));
        }
        EXPECT_TRUE(meldungen.empty());
    }
    sl->close();
    // The last row of the table shows type 2, and the value outlasts the closing of the window;
    // reordering the rows changes the number expected here.
    EXPECT_EQ(symbole::stuecklistenwerte.stuecklistenart, 2) << "the type shown last";
}

} // namespace
