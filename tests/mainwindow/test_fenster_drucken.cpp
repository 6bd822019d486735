// The print commands of the running window: a sheet printed to a PDF file
// through the print dialog, a cancelled dialog, and the extended settings.

#include "fenster_test.h"
#include "files/dateiwerte.h"
#include "files/zeichnungsdatei.h"
#include "layers_views_print/druckauftrag.h"
#include "layers_views_print/forms/druckeinstellungen.h"
#include "mainwindow/fenster_drucken.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>

using model::pw;

namespace {

class FensterDrucken : public Fenstertest {
protected:
    void TearDown() override
    {
        fenster::druckdialoganschluesse().druckdialog = alter_dialog;
        Fenstertest::TearDown();
    }
    void linie()
    {
        model::linie_hinzufuegen(0, pw.blatt_x + 20, pw.blatt_y + 20, pw.blatt_x + 150, pw.blatt_y + 200);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        if (auto* l = model::linie_datensatz(pw.einfuegeposition)) l->ebene = uint8_t(pw.aktuelle_ebene);
    }
    std::function<bool(QPrinter&, fenster::Tdruckauswahl&)> alter_dialog = fenster::druckdialoganschluesse().druckdialog;
};

int pdfseiten(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray d = f.readAll();
    int n = 0;
    for (qsizetype i = d.indexOf("/Type /Page"); i >= 0; i = d.indexOf("/Type /Page", i + 1))
        if (d.mid(i + 11, 1) != "s") ++n;
    return n;
}

// Pages and the size of the first page in millimetres, as pdfinfo reads the file.
struct Tpdfinfo {
    int seiten = -1;
    QSizeF mm;
};
Tpdfinfo pdfinfo(const QString& pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pfad});
    if (!p.waitForFinished(20000)) return {};
    const QString aus = QString::fromUtf8(p.readAllStandardOutput());
    Tpdfinfo i;
    const auto s = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(aus);
    if (s.hasMatch()) i.seiten = s.captured(1).toInt();
    const auto g = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(aus);
    if (g.hasMatch()) i.mm = QSizeF(g.captured(1).toDouble(), g.captured(2).toDouble()) * 25.4 / 72;
    return i;
}

} // namespace

// A PDF file needs no tiling: the sheet goes onto one page of the smallest
// ISO paper that holds it in the sheet's orientation, without a question.
// The file is proposed with the drawing's name beside the drawing.
TEST_F(FensterDrucken, PdfBekommtDasKleinstePapierDasDasBlattFasst)
{
    TFenster& f = starten();
    QApplication::processEvents();
    linie();
    pw.speicherdialog_dateiname = pfad("grundriss.drz");
    struct Fall {
        int breite, hoehe;
        double papier_breite, papier_hoehe;  // mm, as the page lies
    };
    const Fall faelle[] = {
        {390, 270, 420, 297},     // A3 landscape
        {210, 297, 210, 297},     // A4 portrait
        {200, 100, 297, 210},     // A4 landscape
        {594, 841, 594, 841},     // A1 exactly
        {1300, 900, 1682, 1189},  // beyond A0: 2A0 landscape
    };
    const QString ziel = pfad("blatt.pdf");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.breite) + " x " + std::to_string(fall.hoehe));
        pw.blattbreite = fall.breite;
        pw.blatthoehe = fall.hoehe;
        QString vorgeschlagen;
        fenster::druckdialoganschluesse().druckdialog = [&](QPrinter& drucker, fenster::Tdruckauswahl&) {
            vorgeschlagen = drucker.outputFileName();
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(ziel);
            drucker.setResolution(72);
            return true;
        };
        meldungen.clear();
        f.aktion(QStringLiteral("Drucken1"))->trigger();
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            EXPECT_EQ(vorgeschlagen, pfad("grundriss.pdf"));
        }
        EXPECT_TRUE(meldungen.empty()) << meldungen.front().text.toStdString();
        const Tpdfinfo i = pdfinfo(ziel);
        EXPECT_EQ(i.seiten, 1);
        EXPECT_NEAR(i.mm.width(), fall.papier_breite, 1);
        EXPECT_NEAR(i.mm.height(), fall.papier_hoehe, 1);
    }
}

TEST_F(FensterDrucken, DruckenSchreibtDasBlattAlsPdf)
{
    TFenster& f = starten();
    QApplication::processEvents();
    linie();
    const QString ziel = pfad("blatt.pdf");
    int dialoge = 0;
    fenster::druckdialoganschluesse().druckdialog = [&](QPrinter& drucker, fenster::Tdruckauswahl& wahl) {
        ++dialoge;
        EXPECT_FALSE(wahl.auswahl_moeglich);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(ziel);
        drucker.setResolution(150);
        drucker.setPageSize(QPageSize(QPageSize::A3));
        return true;
    };
    QAction* drucken = f.aktion(QStringLiteral("Drucken1"));
    ASSERT_TRUE(drucken->isEnabled());
    drucken->trigger();
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(pdfseiten(ziel), 1) << pw.blattbreite << " x " << pw.blatthoehe;
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(pw.drucken_aktiv, 0);
    EXPECT_EQ(druck::druckwerte.angepasst_drucken, 0);
    // "An&gepasst drucken..." sets the fit flag for its job.
    f.aktion(QStringLiteral("Angepastdrucken1"))->trigger();
    EXPECT_EQ(druck::druckwerte.angepasst_drucken, 1);
    EXPECT_EQ(pdfseiten(ziel), 1);
}

// The job frees the cursor limit the surface took while the dialog was open
// (the mouse came back onto it).
TEST_F(FensterDrucken, DerDruckGibtDieCursorgrenzeFrei)
{
    TFenster& f = starten();
    QApplication::processEvents();
    linie();
    fenster::druckdialoganschluesse().druckdialog = [&](QPrinter& drucker, fenster::Tdruckauswahl&) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pfad("grenze.pdf"));
        drucker.setResolution(72);
        fenster::cursorclip(true);
        return true;
    };
    f.aktion(QStringLiteral("Drucken1"))->trigger();
    EXPECT_EQ(fenster::fensterwerte.cursorgrenze_aktiv, 0);
    EXPECT_EQ(pdfseiten(pfad("grenze.pdf")), 1);
}

TEST_F(FensterDrucken, AbgebrochenerDialogDrucktNichts)
{
    TFenster& f = starten();
    QApplication::processEvents();
    linie();
    fenster::druckdialoganschluesse().druckdialog = [&](QPrinter& drucker, fenster::Tdruckauswahl&) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pfad("nie.pdf"));
        return false;
    };
    f.aktion(QStringLiteral("ToolButton4"))->trigger();
    EXPECT_FALSE(QFile::exists(pfad("nie.pdf")));
    EXPECT_EQ(pw.drucken_aktiv, 0);
}

TEST_F(FensterDrucken, ErweiterteDruckeinstellungenZeigenUndSpeichern)
{
    files::dateiwerte.druckmethode = 0;
    files::dateiwerte.druck_segmentgroesse = 3;  // lowered after a failed allocation
    TDruckeinstellungen d;
    auto* panel1 = d.findChild<QWidget*>(QStringLiteral("Panel1"));
    auto* panel2 = d.findChild<QWidget*>(QStringLiteral("Panel2"));
    auto* pdf = d.findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
    ASSERT_TRUE(panel1 && panel2 && pdf);
    EXPECT_TRUE(panel1->isHidden());
    EXPECT_TRUE(panel2->isHidden());
    EXPECT_TRUE(pdf->isHidden());
    QRadioButton* in_dralmin = nullptr;
    QRadioButton* acht = nullptr;
    for (auto* r : d.findChildren<QRadioButton*>()) {
        if (r->text() == QStringLiteral("Rastern in Dralmin")) in_dralmin = r;
        if (r->text() == QStringLiteral("8 MByte")) acht = r;
    }
    ASSERT_TRUE(in_dralmin && acht);
    EXPECT_TRUE(acht->isChecked()) << "a budget beyond the list shows the last item";
    in_dralmin->click();
    EXPECT_FALSE(panel2->isHidden());
    EXPECT_FALSE(pdf->isHidden());
    // The PDF option follows its box at once, also when the dialog is then cancelled.
    pdf->setChecked(true);
    EXPECT_EQ(files::dateiwerte.pdf_optimieren, 1);
    EXPECT_EQ(files::dateiwerte.druckmethode, 0);
    d.Button1Click();
    EXPECT_EQ(files::dateiwerte.druckmethode, 2);
    EXPECT_EQ(files::dateiwerte.druck_segmentgroesse, 2);
}

// A drawing made where its printer "PDF Drucker A3" is installed, opened
// here where it is not and saved again: the file keeps the printer it named.
// Where the printer exists it becomes the chosen one (no test system has it).
TEST_F(FensterDrucken, EinHierFehlenderDruckerDerZeichnungBleibtBeimSpeichern)
{
    TFenster& f = bereit();
    const QString fremd = QStringLiteral("PDF Drucker A3");
    ASSERT_TRUE(QPrinterInfo::printerInfo(fremd).isNull());
    auto& o = platform::oberflaeche();
    const auto druckername = o.druckername;
    const auto drucker_waehlen = o.drucker_waehlen;

    // Written where that printer was chosen.
    const QString datei = pfad(QStringLiteral("fremd.drz"));
    linie();
    o.druckername = [fremd] { return fremd; };
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(datei));
    o.druckername = druckername;
    pw.zeichnung_geaendert = 0; // saved: opening asks nothing

    fenster::fensteranschluesse().oeffnendialog = [&](const QString&, const QString&, const QString&) { return datei; };
    knopf("ffnen1");
    speicherziel = pfad(QStringLiteral("wieder.drz"));
    f.Sichernunter1Click();
    ASSERT_TRUE(QFile::exists(speicherziel));

    // Read back: the printer the file names.
    QStringList gelesen;
    o.drucker_waehlen = [&gelesen](const QString& name) { gelesen << name; };
    files::zeichnungsdatei_lesen(speicherziel);
    o.drucker_waehlen = drucker_waehlen;
    EXPECT_EQ(gelesen, QStringList{fremd});
}
