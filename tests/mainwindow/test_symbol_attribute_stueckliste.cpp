// Symbol attributes and the bill of materials through the real window: the
// catalogue's "Informationen" dialog and the "Stückliste" entries of the
// "&Symbole" menu with the export.

#include "fenster_test.h"
#include "symboldatei_test.h"
#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "mainwindow/fenster_symbole.h"
#include "mainwindow/fensteranschluesse.h"
#include "input/fensterwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/canvas_wmf.h"
#include "platform/inidatei.h"
#include "text_symbols/forms/stueckliste_form.h"
#include "text_symbols/forms/symbolinfo_form.h"
#include "text_symbols/stueckliste.h"
#include "text_symbols/symbolinfo.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using model::pw;

namespace {

// Drives the symbol catalogue, the symbol information dialog and the bill of materials through the
// real main window, with the file, export and modal dialogs replaced by callbacks. A test first
// puts symbol files and folder settings in place, then triggers actions by name with knopf and
// checks the widgets, the object store and the files on disk. The model and settings values the
// tests set are globals shared with the window, so they must be set before the action that reads
// them.
class SymbolFenster : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        // The lambda reads oeffnenziel when the dialog is asked for, not when it is installed, so
        // one callback serves every later load.
        fenster::fensteranschluesse().oeffnendialog = [this](const QString&, const QString&, const QString&) {
            return oeffnenziel;
        };
    }
    // Stores the path first, because the open dialog callback returns it while Laden1 is running.
    void laden(const QString& datei)
    {
        oeffnenziel = datei;
        knopf("Laden1");
    }
    // With an empty name this gives the folder itself including its trailing slash, the form in
    // which symbolinfo_ordner is compared.
    QString info(const QString& name) const { return pfad(QStringLiteral("Symbolinformationen/")) + name; }
    QString oeffnenziel;
};

TEST_F(SymbolFenster, InformationenDesKatalogeintragsWerdenBearbeitetUndGespeichert)
{
    TFenster& f = bereit();
    QDir(ordner.path()).mkpath(QStringLiteral("katalog"));
    // Set before the catalogue is opened, so that its list shows this folder with the one symbol
    // in it.
    fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("katalog/"));
    datei_schreiben(QStringLiteral("katalog/Tisch.DRS"), gruppensymbol("Tisch.DRS"));
    // The folder was made at start-up in the user's configuration folder.
    EXPECT_TRUE(QDir(info(QString())).exists());
    EXPECT_EQ(symbole::symbolinfowerte.symbolinfo_ordner, info(QString()));

    knopf("Symbolmanager1");
    auto* dock = f.findChild<QDockWidget*>(QStringLiteral("Detailpanel"));
    ASSERT_NE(dock, nullptr);
    auto* liste = dock->findChild<QListWidget*>(QStringLiteral("Symbollistbox"));
    auto* informationen = dock->findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_TRUE(liste && informationen);
    // Without a selected row there is no symbol to describe, so the button stays disabled until
    // setCurrentRow below.
    EXPECT_FALSE(informationen->isEnabled());
    ASSERT_EQ(liste->count(), 1);
    liste->setCurrentRow(0);
    ASSERT_TRUE(informationen->isEnabled());

    int gezeigt = 0;
    bool schliessen_verweigert = false;
    // Stands in for the modal run of the dialog: it operates the widgets and returns the result
    // code. It captures locals by reference, which works because the click that triggers it
    // returns only after the dialog is done.
    fenster::symbolanschluesse().modal = [&](QDialog& d) {
        ++gezeigt;
        auto* wert1 = d.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        auto* wert6 = d.findChild<QLineEdit*>(QStringLiteral("Edit6"));
        auto* label1 = d.findChild<QLabel*>(QStringLiteral("Label1"));
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("Button1"));
        auto* anpassen = d.findChild<QPushButton*>(QStringLiteral("Button3"));
        auto* speichern = d.findChild<QPushButton*>(QStringLiteral("Button5"));
        auto* maskenname = d.findChild<QLineEdit*>(QStringLiteral("Edit21"));
        auto* label6 = d.findChild<QLineEdit*>(QStringLiteral("Edit16"));
        auto* web = d.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
        EXPECT_TRUE(wert1 && wert6 && label1 && ok && anpassen && speichern && maskenname && label6 && web);
        // ASSERT macros need a function returning void, so this lambda has to leave by hand before
        // a null pointer is used; 0 is the code of a rejected dialog.
        if (!(wert1 && wert6 && label1 && ok && anpassen && speichern && maskenname && label6 && web)) return 0;
        EXPECT_EQ(label1->text(), QStringLiteral("Bezeichnung"));
        // isHidden reports the field's own state. isVisible would be false for every field here,
        // since the dialog has not been shown yet.
        EXPECT_TRUE(wert6->isHidden());
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Panel1"))->text(), pfad(QStringLiteral("katalog/Tisch.DRS")));
        wert1->setText(QStringLiteral("http://tisch.example"));
        // The web button is no longer hidden once the value holds an http address.
        EXPECT_FALSE(web->isHidden());

        // A mask with a sixth field, under a new name.
        anpassen->click();
        // While the mask is being changed the dialog can't be confirmed; saving the mask releases
        // the button again.
        EXPECT_FALSE(ok->isEnabled());
        // The dialog must really be on screen, otherwise isVisible after Escape would be false
        // whether or not closing was refused.
        d.show();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
        schliessen_verweigert = d.isVisible();
        // Naming the sixth label is what reveals the sixth value field, so this must come before a
        // value is entered there.
        label6->setText(QStringLiteral("Hersteller"));
        EXPECT_FALSE(wert6->isHidden());
        // An empty mask name blocks saving; the next name enables it again, and click on a
        // disabled button would do nothing.
        maskenname->setText(QString());
        EXPECT_FALSE(speichern->isEnabled());
        maskenname->setText(QStringLiteral("Möbel"));
        speichern->click();
        EXPECT_TRUE(ok->isEnabled());
        wert6->setText(QStringLiteral("Holzwerk"));
        ok->click();
        return d.result();
    };
    informationen->click();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_TRUE(schliessen_verweigert);
    EXPECT_EQ(dock->findChild<QLabel*>(QStringLiteral("Label50"))->text(), QStringLiteral("Tisch.DRS"));
    EXPECT_TRUE(meldungen.empty());
    // The information lies in an INI file named after the symbol file, with the symbol file name
    // as section: e1 and e6 are values, l6 the sixth label, Mask the chosen mask.
    const platform::TIniDatei d(info(QStringLiteral("Tisch.DRS.ini")));
    EXPECT_EQ(d.lesen_text("Tisch.DRS", "e1", ""), QStringLiteral("http://tisch.example"));
    EXPECT_EQ(d.lesen_text("Tisch.DRS", "l6", ""), QStringLiteral("Hersteller"));
    EXPECT_EQ(d.lesen_text("Tisch.DRS", "e6", ""), QStringLiteral("Holzwerk"));
    EXPECT_EQ(d.lesen_text("Tisch.DRS", "Mask", ""), QStringLiteral("Möbel"));
    // Standard stands at key 2 now that the new mask has joined the list, which matches Möbel
    // being the first mask in the type box below.
    EXPECT_EQ(platform::TIniDatei(info(QStringLiteral("Mask_List.ini"))).lesen_text("Eingabemasken", "2", ""),
              QStringLiteral("Standard"));

    // The bill of materials of that mask lists the inserted symbol with its values.
    laden(pfad(QStringLiteral("katalog/Tisch.DRS")));
    // The same file is inserted twice, so that the list has to combine both into one row with the
    // count 2.
    laden(pfad(QStringLiteral("katalog/Tisch.DRS")));
    knopf("SL21"); // list type 2: the masks "Möbel", "Standard" follow the two fixed types
    TStueckliste* sl = fenster::stueckliste_fenster(f);
    ASSERT_NE(sl, nullptr);
    auto* raster = sl->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(sl->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("Möbel"));
    // One different symbol gives 3 rows: the header row 0, the symbol in row 1 and one further
    // row. The next test gets 4 rows from two symbols in the same way.
    ASSERT_EQ(raster->rowCount(), 3);
    EXPECT_EQ(raster->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(raster->item(1, 1)->text(), QStringLiteral("Tisch.DRS"));
    // Columns 0 and 1 hold count and file name and the mask's six fields follow, so the sixth lies
    // in column 2 + 5 = 7.
    EXPECT_EQ(raster->item(0, 7)->text(), QStringLiteral("Hersteller"));
    EXPECT_EQ(raster->item(1, 7)->text(), QStringLiteral("Holzwerk"));
}

TEST_F(SymbolFenster, StuecklisteFolgtDerZeichnungUndWirdExportiert)
{
    TFenster& f = bereit();
    const QString tisch = datei_schreiben(QStringLiteral("Tisch.DRS"), gruppensymbol("Tisch.DRS"));
    const QString stuhl = datei_schreiben(QStringLiteral("Stuhl.DET"), gruppensymbol("Stuhl.DET"));
    laden(tisch);
    laden(stuhl);
    laden(tisch);
    pw.speicherdialog_dateiname = pfad(QStringLiteral("plan.drz"));

    knopf("Stckliste1");
    TStueckliste* sl = fenster::stueckliste_fenster(f);
    ASSERT_NE(sl, nullptr);
    EXPECT_TRUE(sl->isVisible());
    EXPECT_EQ(sl->windowTitle(), QStringLiteral("Stückliste"));
    auto* raster = sl->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    ASSERT_EQ(raster->rowCount(), 4);
    // Rows follow the first insertion, not the alphabet: Tisch, Stuhl, Tisch gives Tisch with 2 in
    // row 1 and Stuhl in row 2.
    EXPECT_EQ(raster->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(raster->item(2, 1)->text(), QStringLiteral("Stuhl.DET"));

    // Undone in the main window: activating the list refills it.
    knopf("Undo1");
    // The activation is sent by hand, so the refill doesn't depend on the window system giving the
    // list the focus. One Tisch is left after the undo, hence still 4 rows but a count of 1 in
    // each.
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(sl, &aktiv);
    ASSERT_EQ(raster->rowCount(), 4);
    EXPECT_EQ(raster->item(1, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(raster->item(2, 0)->text(), QStringLiteral("1"));

    // Export: the chosen CSV filter decides the format, the extension follows it.
    QString titel;
    int vorgabe = 0;
    // The index goes both ways: it arrives as the preselected filter, 1, and leaves as the chosen
    // one, 2 for CSV. The returned name ends in .txt on purpose, as the file must appear as
    // liste.csv.
    fenster::fensteranschluesse().exportdialog = [&](const QString& t, const QString&, const QString&, int& index) {
        titel = t;
        vorgabe = index;
        index = 2;
        return pfad(QStringLiteral("liste.txt"));
    };
    QAction* speichern = sl->findChild<QAction*>(QStringLiteral("Speichern1"));
    ASSERT_NE(speichern, nullptr);
    speichern->trigger();
    EXPECT_EQ(titel, QStringLiteral("Stückliste Speichern"));
    EXPECT_EQ(vorgabe, 1);
    QFile csv(pfad(QStringLiteral("liste.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Compared byte for byte: semicolons, CRLF after each line, and no line for the grid's last
    // row.
    EXPECT_EQ(csv.readAll(), QByteArray("Anzahl;Dateiname\r\n1;Tisch.DRS\r\n1;Stuhl.DET\r\n"));

    // HTML into a folder that does not exist: a message, no file.
    fenster::fensteranschluesse().exportdialog = [&](const QString&, const QString&, const QString&, int& index) {
        index = 1;
        return pfad(QStringLiteral("fehlt/liste"));
    };
    speichern->trigger();
    EXPECT_EQ(meldungen.size(), 1u);

    // Closing keeps the chosen type for the next showing.
    sl->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(1);
    // QComboBox sends activated only for a choice by the user, not for setCurrentIndex, so the
    // signal is emitted here to make the list change its type.
    emit sl->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->activated(1);
    EXPECT_EQ(raster->item(0, 1)->text(), QStringLiteral("Gruppenname"));
    sl->close();
    EXPECT_EQ(symbole::stuecklistenwerte.stuecklistenart, 1);
}

} // namespace

namespace {

TEST_F(SymbolFenster, AuswahlAlsSymbolSpeichernUndWiederLaden)
{
    TFenster& f = bereit();
    pw.massstab = 100;
    pw.ebenenmassstab[pw.aktuelle_ebene] = 100;
    QDir(ordner.path()).mkpath(QStringLiteral("katalog"));
    fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("katalog/"));
    // Loaded from outside the catalogue folder, so the catalogue starts empty; loading also leaves
    // the symbol selected, which Definieren1 needs.
    laden(datei_schreiben(QStringLiteral("Tisch.DRS"), gruppensymbol("Tisch.DRS")));
    ASSERT_EQ(pw.auswahl_vorhanden, 1);
    knopf("Symbolmanager1");
    auto* liste = f.findChild<QDockWidget*>(QStringLiteral("Detailpanel"))->findChild<QListWidget*>();
    ASSERT_EQ(liste->count(), 0);

    QString titel, ordnervorschlag;
    // The name comes back without an extension; the file checked below carries .DRS, so saving has
    // to add it.
    fenster::fensteranschluesse().exportdialog = [&](const QString& t, const QString& v, const QString&, int&) {
        titel = t;
        ordnervorschlag = v;
        return pfad(QStringLiteral("katalog/Kopie"));
    };
    knopf("Definieren1");
    EXPECT_EQ(titel, QStringLiteral("Symbol speichern"));
    EXPECT_EQ(ordnervorschlag, pfad(QStringLiteral("katalog/")));
    EXPECT_TRUE(meldungen.empty());
    const QString kopie = pfad(QStringLiteral("katalog/Kopie.DRS"));
    ASSERT_TRUE(QFile::exists(kopie));
    // Deselected afterwards, and the catalogue lists the new symbol.
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    EXPECT_FALSE(f.aktion(QStringLiteral("Definieren1"))->isEnabled());
    // The open catalogue must refresh by itself, as nothing here reopens it. The entry shows the
    // name without its extension.
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("Kopie"));

    // Loaded again it lies where the original was loaded.
    const int32_t vorher = pw.objektanzahl;
    laden(kopie);
    // The copy must bring as many objects as the original. They are appended, so object n of the
    // original pairs with vorher + n of the copy: 2 with vorher + 2.
    EXPECT_EQ(pw.objektanzahl, vorher * 2);
    const auto* a = model::linie_datensatz(2);
    const auto* b = model::linie_datensatz(vorher + 2);
    ASSERT_TRUE(a && b);
    EXPECT_DOUBLE_EQ(a->x1, b->x1);
    EXPECT_DOUBLE_EQ(a->y2, b->y2);
    // The group keeps its own name from the drawing; saving under Kopie doesn't rename it.
    EXPECT_EQ(model::gruppenname_lesen(vorher + 1), QStringLiteral("Tisch.DRS"));
}

} // namespace

namespace {

TEST_F(SymbolFenster, BibliothekenStehenInDenEinstellungen)
{
    TFenster& f = bereit();
    QDir(ordner.path()).mkpath(QStringLiteral("bib"));
    // Entered before the catalogue opens, as the button's tooltip is expected to show the folder
    // straight away.
    files::dateiwerte.bibliotheksordner[2] = pfad(QStringLiteral("bib/"));
    datei_schreiben(QStringLiteral("bib/Stuhl.DRS"), gruppensymbol("Stuhl.DRS"));
    knopf("Symbolmanager1");
    auto* dock = f.findChild<QDockWidget*>(QStringLiteral("Detailpanel"));
    auto* zweite = dock->findChild<QToolButton*>(QStringLiteral("SpeedButton34"));
    ASSERT_NE(zweite, nullptr);
    EXPECT_EQ(zweite->toolTip(), pfad(QStringLiteral("bib/")));
    zweite->click();
    EXPECT_EQ(fenster::fensterwerte.symbolverzeichnis, pfad(QStringLiteral("bib/")));
    EXPECT_EQ(dock->findChild<QListWidget*>()->count(), 1);

    // The right button keeps the current folder as the fourth library.
    auto* vierte = dock->findChild<QToolButton*>(QStringLiteral("SpeedButton65"));
    // Emitting the signal replaces a real right click; the position plays no part in the checks.
    emit vierte->customContextMenuRequested(QPoint(1, 1));
    EXPECT_EQ(files::dateiwerte.bibliotheksordner[4], pfad(QStringLiteral("bib/")));
    EXPECT_EQ(vierte->toolTip(), pfad(QStringLiteral("bib/")));
    ASSERT_TRUE(files::ini_standardpfade_schreiben());
    // Emptied between writing and reading, so that the folder found afterwards can only have come
    // from the settings file.
    files::dateiwerte.bibliotheksordner[4].clear();
    ASSERT_TRUE(files::ini_standardpfade_lesen());
    EXPECT_EQ(files::dateiwerte.bibliotheksordner[4], pfad(QStringLiteral("bib/")));
}

} // namespace

namespace {

TEST_F(SymbolFenster, MetafileImKatalogWirdAlsBildEingefuegt)
{
    TFenster& f = bereit();
    QDir(ordner.path()).mkpath(QStringLiteral("katalog"));
    fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("katalog/"));
    // The last two numbers set the picture's size: 4000 by 2000 come out as 40 by 20 mm on
    // insertion below, so a unit is a hundredth of a millimetre.
    platform::Canvas rec(std::make_unique<platform::WmfZiel>(400, 200, 4000, 2000), platform::Zielart::metafile);
    rec.pinsel_setzen(platform::clBlau, platform::Pinselstil::voll);
    rec.rechteck(10, 10, 390, 190);
    datei_schreiben(QStringLiteral("katalog/Baum.wmf"), platform::wmf_datei(rec));
    // Has a metafile's extension but not its content; the catalogue must leave it out, so only
    // Baum is counted.
    datei_schreiben(QStringLiteral("katalog/kaputt.WMF"), QByteArray("keine Metadatei"));

    knopf("Symbolmanager1");
    auto* liste = f.findChild<QDockWidget*>(QStringLiteral("Detailpanel"))->findChild<QListWidget*>();
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("Baum"));
    // The preview shows the blue picture, not a blank.
    const QImage vorschau = liste->item(0)->icon().pixmap(64, 64).toImage();
    // The centre is tested because the rectangle leaves a margin of 10 units around the edge.
    EXPECT_EQ(QColor(vorschau.pixel(32, 32)), QColor(Qt::blue));

    // The drop's insert: one metafile element of 40 x 20 mm, selected.
    fenster::fensterwerte.ziehsymbol_datei = pfad(QStringLiteral("katalog/Baum.wmf"));
    fenster::ziehsymbol_einfuegen();
    ASSERT_EQ(pw.objektanzahl, 1);
    const auto* m = model::metafile_datensatz(1);
    ASSERT_NE(m, nullptr);
    // Width runs from p0 to p1 and height from p0 to p2; the small tolerance allows for rounding
    // in the conversion.
    EXPECT_NEAR(m->p1x - m->p0x, 40, 1e-9);
    EXPECT_NEAR(m->p2y - m->p0y, 20, 1e-9);
    EXPECT_EQ(pw.auswahl_vorhanden, 1);
    EXPECT_TRUE(meldungen.empty());
}

} // namespace
