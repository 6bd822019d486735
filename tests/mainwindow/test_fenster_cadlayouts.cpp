// The CAD dialog through the real window: a DXF with a model space and a
// paper space asks which layout to import and imports the chosen one; a
// file with one layout asks nothing; the dialog of the import menu opens a
// file, imports its layout and saves the point lists as text, and a failed
// write says so.

#include "fenster_test.h"
#include "files/cad_import.h"
#include "files/forms/cad_dialog.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

using model::pw;

namespace {

class FensterCadlayouts : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        auto& a = fenster::fensteranschluesse();
        a.oeffnendialog = [this](const QString&, const QString&, const QString&) { return oeffnenziel; };
        a.importanpassung = [](double, double, double& faktor, double& planmass) {
            faktor = 1;
            planmass = 1;
            return true;
        };
        a.exportdialog = [this](const QString&, const QString& vorschlag, const QString& filter, int&) {
            exportfilter = filter;
            exportvorschlag = vorschlag;
            return textziel;
        };
        a.caddialog = [this](QDialog& d) {
            auto* dlg = dynamic_cast<TDWG2007Dialog*>(&d);
            EXPECT_NE(dlg, nullptr);
            ++dialoge;
            if (dlg && bedienen) bedienen(*dlg);
            return int(QDialog::Accepted);
        };
    }
    // Model space: one line from x = 1; paper space: two lines from x = 50 and 70.
    QString zwei_layouts()
    {
        const QString datei = pfad(QStringLiteral("blaetter.dxf"));
        DL_Dxf x;
        std::unique_ptr<DL_WriterA> w(x.out(datei.toLocal8Bit().constData(), DL_Codes::AC1015));
        const DL_Attributes a("0", 256, -1, -1, "BYLAYER");
        x.writeHeader(*w);
        w->sectionEnd();
        w->sectionBlocks();
        x.writeBlock(*w, DL_BlockData("*Paper_Space", 0, 0, 0, 0));
        x.writeLine(*w, DL_LineData(50, 0, 0, 60, 0, 0), a);
        x.writeLine(*w, DL_LineData(70, 0, 0, 80, 0, 0), a);
        x.writeEndBlock(*w, "*Paper_Space");
        w->sectionEnd();
        w->sectionEntities();
        x.writeLine(*w, DL_LineData(1, 0, 0, 2, 0, 0), a);
        w->sectionEnd();
        w->dxfEOF();
        w->close();
        return datei;
    }
    // Start points measured from the drawing's coordinate origin.
    std::vector<double> linien_x() const
    {
        std::vector<double> x;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (const auto* l = model::linie_datensatz(p)) x.push_back(std::min(l->x1, l->x2) - pw.nullpunkt_x);
        return x;
    }
    TFenster& leer()
    {
        TFenster& f = starten();
        f.FormActivate();
        pw.zeichnung_geaendert = 0;
        meldungen.clear();
        return f;
    }

    QString oeffnenziel, textziel, exportfilter, exportvorschlag;
    std::function<void(TDWG2007Dialog&)> bedienen;
    int dialoge = 0;
};

TEST_F(FensterCadlayouts, MehrereLayoutsFragenWelchesImportiertWird)
{
    leer();
    oeffnenziel = zwei_layouts();
    bedienen = [](TDWG2007Dialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("DWG/DXF-Importieren"));
        auto* label = d.findChild<QLabel*>(QStringLiteral("Label1"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), QStringLiteral("Die gewählte Datei enthält mehrere Blätter."));
        QComboBox* c = d.findChild<QComboBox*>(QStringLiteral("cbLayouts"));
        ASSERT_TRUE(c);
        ASSERT_EQ(c->count(), 2);
        EXPECT_EQ(c->itemText(0), QStringLiteral("Model"));
        EXPECT_EQ(c->currentIndex(), 0);
        // Only the choice: the buttons of the dialog's own file stay away.
        EXPECT_TRUE(d.Button1()->isHidden());
        EXPECT_TRUE(d.btnSaveAsTxt()->isHidden());
        c->setCurrentIndex(1);
        d.Button2()->click();
    };
    knopf("DXF3");
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(linien_x(), (std::vector<double>{50, 70})) << "the paper space only";
    EXPECT_TRUE(meldungen.empty());

    // The model space is the preset.
    model::schritt_zurueck();
    bedienen = [](TDWG2007Dialog& d) { d.Button2()->click(); };
    knopf("DXF3");
    EXPECT_EQ(dialoge, 2);
    std::vector<double> sichtbar;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
        if (model::objekt_aktuell(p))
            if (const auto* l = model::linie_datensatz(p)) sichtbar.push_back(std::min(l->x1, l->x2) - pw.nullpunkt_x);
    EXPECT_EQ(sichtbar, std::vector<double>{1});
}

TEST_F(FensterCadlayouts, EinLayoutWirdOhneDialogImportiert)
{
    leer();
    oeffnenziel = datei_schreiben(QStringLiteral("eins.dxf"),
                        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n3\n20\n0\n11\n4\n21\n0\n0\nENDSEC\n0\nEOF\n");
    knopf("DXF3");
    EXPECT_EQ(dialoge, 0);
    EXPECT_EQ(linien_x(), std::vector<double>{3});
}

TEST_F(FensterCadlayouts, DialogDesImportmenuesSpeichertDiePunktlistenAlsText)
{
    leer();
    oeffnenziel = datei_schreiben(QStringLiteral("plot.plt"), "IN;PU0,0;PD400,0,400,400;");
    textziel = pfad(QStringLiteral("punkte"));
    bedienen = [](TDWG2007Dialog& d) {
        // Nothing loaded yet: no layouts, nothing to save.
        EXPECT_TRUE(d.cbLayouts()->isHidden());
        EXPECT_FALSE(d.btnSaveAsTxt()->isEnabled());
        d.Button1()->click();
        EXPECT_FALSE(d.cbLayouts()->isHidden());
        EXPECT_EQ(d.cbLayouts()->count(), 1);
        ASSERT_TRUE(d.btnSaveAsTxt()->isEnabled());
        d.btnSaveAsTxt()->click();
        d.Button2()->click();
    };
    knopf("CADalsText1");
    EXPECT_EQ(dialoge, 1);
    // The plotted path went into the drawing as one undo step ...
    EXPECT_EQ(pw.einfuegeposition, 2);
    EXPECT_EQ(pw.ebenennamen[size_t(model::linie_datensatz(1)->ebene)], QStringLiteral("plot.plt"));
    EXPECT_EQ(exportvorschlag, QStringLiteral("plot.txt"));
    EXPECT_EQ(exportfilter, QStringLiteral("Text file (*.txt)"));
    // ... and its points into the text file, which got its extension.
    QFile f(textziel + QStringLiteral(".txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith(" 2D Points: \r\n   SubEntity \xB9 0 - polyline\r\n   P: \r\n    X=0    Y=0\r\n"))
        << text.toStdString();
    EXPECT_TRUE(meldungen.empty());
    model::schritt_zurueck();
    EXPECT_FALSE(model::objekt_aktuell(1));

    // A folder that is not there: the message with the system's reason, no file.
    textziel = pfad(QStringLiteral("fehlt/punkte.txt"));
    knopf("CADalsText1");
    EXPECT_EQ(meldungen_mit(QStringLiteral("Die Datei punkte.txt kann nicht geschrieben werden.\n") +
                            QString::fromLocal8Bit(std::strerror(ENOENT))),
              1);
    EXPECT_FALSE(QFile::exists(textziel));

    // A file that cannot be read: its message, and nothing to save.
    meldungen.clear();
    oeffnenziel = datei_schreiben(QStringLiteral("kaputt.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n");
    const int32_t vorher = pw.einfuegeposition;
    bedienen = [](TDWG2007Dialog& d) {
        d.Button1()->click();
        EXPECT_FALSE(d.btnSaveAsTxt()->isEnabled());
    };
    knopf("CADalsText1");
    EXPECT_EQ(meldungen_mit(QStringLiteral("Die Datei ist keine lesbare DXF-Datei oder ist defekt.")), 1);
    EXPECT_EQ(pw.einfuegeposition, vorher);
}

} // namespace
