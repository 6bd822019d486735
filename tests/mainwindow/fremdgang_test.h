#pragma once
// Fixture for drawings of the foreign formats opened as the user does: the
// file written into a folder of its own, "Zeichnung öffnen" from its menu
// entry, the type chosen in the dialog's list and the name typed key by key.

#include "dialogtasten.h"
#include "gang_test.h"
#include "../files/test_fremdzeichnung_hilfen.h"
#include "input/fensterwerte.h"
#include "model/programmwerte.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

class Fremdgang : public Befehlsgang {
protected:
    // "Zeichnung öffnen" from its menu entry, the file type chosen in its list
    // (a name the list's type hides leaves "Öffnen" disabled once the folder
    // is shown), the file's name typed into the dialog key by key, then Return.
    // The type is the one of the file's ending alone unless `typ_vorgabe`
    // names one; `aktion` is the menu entry that shows the dialog.
    void oeffnen(const QString& datei, const QString& typ_vorgabe = QString(), const char* aktion = "ffnen1")
    {
        bool gezeigt = false;
        im_dialog<QFileDialog>(
            [datei, typ_vorgabe](QFileDialog& d) {
                auto* typen = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                ASSERT_NE(typen, nullptr);
                const QString muster = QStringLiteral("(*.%1)").arg(QFileInfo(datei).suffix().toLower());
                QString typ;
                for (int i = 0; i < typen->count(); ++i)
                    if (typ_vorgabe.isEmpty() ? typen->itemText(i).endsWith(muster) : typen->itemText(i) == typ_vorgabe)
                        typ = typen->itemText(i);
                ASSERT_FALSE(typ.isEmpty()) << muster.toStdString();
                liste_waehlen(typen, typ);
                // A dialog shown in the file's folder lists it in the background;
                // a name typed before the list holds it leaves "Öffnen" disabled.
                // The user sees the file listed first, and so does this.
                const QFileInfo info(datei);
                if (d.directory() == info.dir()) {
                    auto* modell = d.findChild<QFileSystemModel*>();
                    ASSERT_NE(modell, nullptr);
                    auto gelistet = [&] {
                        const QModelIndex o = modell->index(info.path());
                        for (int i = 0; i < modell->rowCount(o); ++i)
                            if (modell->index(i, 0, o).data().toString() == info.fileName()) return true;
                        return false;
                    };
                    ASSERT_TRUE(warten_bis(gelistet)) << datei.toStdString();
                }
                auto* feld = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(feld, nullptr);
                eintippen(d, feld, datei);
                qt_handleKeyEvent(d.windowHandle(), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                qt_handleKeyEvent(d.windowHandle(), QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            },
            &gezeigt);
        ausloesen(aktion);
        ASSERT_TRUE(gezeigt);
        bereit_nach_dem_laden();
    }
    // The closed dialog gives the window back its activation (offscreen the
    // window system does not, so it is done here); the new drawing takes
    // input once the surface has shown it. This waits for that, as the user does.
    void bereit_nach_dem_laden()
    {
        QApplication::setActiveWindow(fenster.get());
        warten_bis([] {
            return model::pw.fadenkreuz_ungueltig != 1 && fenster::fensterwerte.eingabebereitschaft == 1;
        });
        ASSERT_EQ(model::pw.fadenkreuz_ungueltig, 0);
        ASSERT_EQ(fenster::fensterwerte.eingabebereitschaft, 1);
    }
    QString ablegen(const QString& name, const QByteArray& inhalt)
    {
        const QString datei = ordner.filePath(name);
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return datei;
    }
    // A view pixel of a point given from the sheet's corner (mm), checked to
    // lie on the surface.
    QPoint auf_blatt(double x, double y)
    {
        const QPoint p(vx(model::pw.blatt_x + x), vy(model::pw.blatt_y + y));
        EXPECT_TRUE(fenster->Zeichenflaeche()->rect().contains(p)) << p.x() << "," << p.y();
        return p;
    }

    // The drawing saved under a name of its own, a new drawing begun and the
    // file opened again with "Zeichnung öffnen".
    void speichern_und_oeffnen(const char* name)
    {
        speicherziel = ordner.filePath(QLatin1String(name));
        ausloesen("Sichernunter1");
        ASSERT_TRUE(QFile::exists(speicherziel));
        antworten = {platform::Antwort::nein};
        ausloesen("Neu1");
        oeffnen(speicherziel, QStringLiteral("Dralmin Zeichnungen (*.drz *.zei)"));
    }
    QTemporaryDir ordner;
};

// The text part of a DVG drawing as the walks vary it.
struct Dvgkopf {
    QByteArray signatur = "Tessaplumbix DVG";
    QByteArray format = "104", ausrichtung = "0", frei = "", punkt8 = "0", einheit = "1", stiftmarke = "8";
    QByteArray massstab = "0.0001";
    QList<QByteArray> raender = {"0", "0", "0", "0"};
    QByteArray marke = "123456789";
    QList<QByteArray> schriften = {"HELVETIC.FNT", "TIMES.FNT", "MEINE.FNT", "OHNEPUNKT", "DRAFT.X"};
};

inline testdateien::Dvg dvg_kopf(const Dvgkopf& k)
{
    testdateien::Dvg d;
    d.zeile(k.signatur).zeile("Kommentar").zahl(QByteArray::number(k.schriften.size()));
    for (const QByteArray& s : k.schriften) d.zeile(s);
    d.zahl(k.format).zahl(k.ausrichtung);
    for (const QByteArray& z : k.frei.split(' '))
        if (!z.isEmpty()) d.zahl(z);
    for (const QByteArray& r : k.raender) d.zahl(r);
    d.zahl(k.punkt8);
    if (k.punkt8.startsWith('-')) return d;
    d.zahl("1").zahl(k.massstab).zeile("x").zahl("0").zahl(k.einheit).zahl("0").zahl("0").zahl(k.stiftmarke);
    if (k.stiftmarke == "8") {
        for (const char* s : {"180", "250", "350", "500", "700", "1000", "1400", "2000"}) d.zahl(s);
        d.zahl(k.marke).zahl("500").zahl("5000").zahl("3000").zahl("0").zahl("0");
    } else {
        for (int i = 0; i < 14; ++i) d.zahl("0");
    }
    d.zahl("0");
    for (int i = 0; i < 250; ++i) d.d += QByteArray("Name") + QByteArray::number(i) + char(0xFF);
    return d;
}
