// Walks through the running window: drawings opened from the open dialog with
// the name typed, and what the user then meets of them in the window.

#include "dialogtasten.h"
#include "gang_test.h"
#include "../files/test_fremdzeichnung_hilfen.h"
#include "model/programmwerte.h"
#include "input/fensterwerte.h"
#include "platform/inidatei_zahlen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>

using model::pw;

namespace {

class WalkW5 : public Befehlsgang {
protected:
    // "Zeichnung öffnen" from its menu entry, the first type of the type list
    // that shows the file's extension chosen, the name typed key by key once the folder lists the file,
    // then Return.
    void oeffnen(const QString& datei)
    {
        bool gezeigt = false;
        im_dialog<QFileDialog>(
            [datei](QFileDialog& d) {
                auto* typen = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                ASSERT_NE(typen, nullptr);
                const QString muster = QStringLiteral("*.%1").arg(QFileInfo(datei).suffix().toLower());
                QString typ;
                for (int i = 0; i < typen->count() && typ.isEmpty(); ++i) {
                    const QString t = typen->itemText(i);
                    const QString liste = t.mid(t.lastIndexOf(QLatin1Char('(')) + 1).chopped(1);
                    if (liste.split(QLatin1Char(' ')).contains(muster)) typ = t;
                }
                ASSERT_FALSE(typ.isEmpty()) << muster.toStdString();
                liste_waehlen(typen, typ);
                const QFileInfo info(datei);
                if (d.directory() == info.dir()) {
                    auto* modell = d.findChild<QFileSystemModel*>();
                    ASSERT_NE(modell, nullptr);
                    ASSERT_TRUE(warten_bis([&] {
                        const QModelIndex o = modell->index(info.path());
                        for (int i = 0; i < modell->rowCount(o); ++i)
                            if (modell->index(i, 0, o).data().toString() == info.fileName()) return true;
                        return false;
                    })) << datei.toStdString();
                }
                auto* feld = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(feld, nullptr);
                eintippen(d, feld, datei);
                qt_handleKeyEvent(d.windowHandle(), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                qt_handleKeyEvent(d.windowHandle(), QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            },
            &gezeigt);
        ausloesen("ffnen1");
        ASSERT_TRUE(gezeigt);
        QApplication::setActiveWindow(fenster.get());
        warten_bis([] { return pw.fadenkreuz_ungueltig != 1 && fenster::fensterwerte.eingabebereitschaft == 1; });
    }
    QString ablegen(const QString& name, const QByteArray& inhalt)
    {
        const QString datei = ordner.filePath(name);
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return datei;
    }

    QTemporaryDir ordner;
};

// The pen list of the drawing tools names each pen with its width. Opening
// a drawing brings that drawing's widths, and the list shows them, each
// entry whole in the closed list: the ZKX file's own, the DVG file's (one
// without a pen table has its four fixed ones), and a saved drawing's once it
// is opened again after another. The line tool is first chosen after the
// first drawing, whose widths have one decimal only.
TEST_F(WalkW5, DieStiftlisteZeigtDieBreitenDerGeoeffnetenZeichnung)
{
    const auto zkx = [this](const QString& name, std::vector<double> stifte) {
        testdateien::Zkxkopf k;
        k.stifte = std::move(stifte);
        testdateien::Zkx z(k);
        z.tag('L').punkte({40, 40, 140, 40}).ende();
        return ablegen(name, z.daten());
    };
    const QString schmal = zkx(QStringLiteral("schmal.zkx"), {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8});
    const QString breit = zkx(QStringLiteral("breit.zkx"), {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 3.0});
    testdateien::Dvg d = testdateien::dvg_zeichnung("104", "0", "1", "0");
    d.b(69).b(2).b(76).p(1000, 1000).p(5000, 5000);
    const QString dvg = ablegen(QStringLiteral("stifte.dvg"), d.d);
    const QString drz = ordner.filePath(QStringLiteral("breit.drz"));

    struct Schritt {
        const char* name;
        QString datei;
        std::vector<double> breiten; // pens 1.. in mm as the list shows them
        bool speichern;              // then "Zeichnung speichern unter..." to drz
    };
    const Schritt schritte[] = {
        {"ZKX, eine Nachkommastelle", schmal, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8}, false},
        {"ZKX", breit, {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4}, true},
        {"DVG ohne Stifttabelle", dvg, {0.25, 0.35, 0.5, 0.7}, false},
        {"gespeicherte Zeichnung", drz, {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4}, false},
    };
    auto* liste = fenster->findChild<QComboBox*>(QStringLiteral("ComboBox9"));
    ASSERT_NE(liste, nullptr);
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        oeffnen(s.datei);
        ASSERT_EQ(pw.speicherdialog_dateiname, s.datei);
        if (!liste->isVisible()) knopf_klicken("Toolbutton161");
        ASSERT_TRUE(liste->isVisible());
        QApplication::processEvents();
        ASSERT_EQ(liste->count(), model::stiftanzahl + 1);
        for (size_t i = 0; i < s.breiten.size(); ++i) {
            const int stift = int(i) + 1;
            EXPECT_EQ(liste->itemText(stift).toStdString(),
                      QStringLiteral("Stift %1   %2 mm").arg(stift).arg(platform::zahl_als_text(s.breiten[i])).toStdString());
        }
        QStyleOptionComboBox o;
        o.initFrom(liste);
        o.frame = liste->hasFrame();
        const int feld =
            liste->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, liste).width();
        for (int i = 0; i < liste->count(); ++i)
            EXPECT_GE(feld, liste->fontMetrics().horizontalAdvance(liste->itemText(i)))
                << liste->itemText(i).toStdString() << " cut";
        if (s.speichern) {
            speicherziel = drz;
            ausloesen("Sichernunter1");
            ASSERT_TRUE(QFileInfo::exists(drz));
        }
    }
}

} // namespace
