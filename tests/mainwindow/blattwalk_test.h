#pragma once
// Fixture for walks that draw with the tools on a small sheet and check the
// result where the user meets it: on the surface, on the printed page and
// after saving and opening again; also ZKX drawings opened and the texts
// of a dimension drawn alone.

#include "../files/test_fremdzeichnung_hilfen.h"
#include "tinte_test.h"
#include "walk_render_test.h"

#include <QCursor>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "mainwindow/fenster_drucken.h"
#include "model/auswahl.h"

class Blattwalk : public Renderwalk {
protected:
    void SetUp() override
    {
        Renderwalk::SetUp();
        bereit();
        vorbereiten();
        standardstil();
    }
    // No snapping, a small crosshair, the small sheet.
    void vorbereiten()
    {
        model::pw.fangen_aktiv = 0;
        model::pw.fadenkreuz_gross = 0;
        model::pw.masszahl_manuell = 0;
        model::pw.blattdarstellung = 0;
        model::pw.referenzpunkt_anzeigen = 0; // the mark of the last click is no part of the drawing
        blatt_einrichten();
    }
    void TearDown() override
    {
        fenster::druckdialoganschluesse().druckdialog = alter_druckdialog;
        Renderwalk::TearDown();
    }
    // "Neue Zeichnung"; its own sheet kept, or the fixture's small one.
    void neu(bool eigenes_blatt = false)
    {
        fenster->neue_zeichnung();
        QApplication::processEvents();
        model::pw.fadenkreuz_ungueltig = 0;
        if (model::pw.aktuelle_ebene == 0) model::pw.aktuelle_ebene = 1;
        if (model::pw.aktuelle_unterebene == 0) model::pw.aktuelle_unterebene = 1;
        model::pw.blattdarstellung = 0;
        model::pw.fangen_aktiv = 0;
        if (!eigenes_blatt) blatt_einrichten();
    }
    // A tool of the drawing bar and its clicks.
    void zeichnen(const char* werkzeug, std::initializer_list<QPoint> klicks, const char* gruppe = "Toolbutton161")
    {
        knopf(gruppe);
        if (fenster->aktion(QLatin1String(werkzeug))->isVisible())
            knopf(werkzeug);
        else
            tools::werkzeugknopf_druecken(QLatin1String(werkzeug));
        for (const QPoint& k : klicks) klick(k.x(), k.y());
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &e);
        QApplication::processEvents();
    }
    // "Drucken" into a PDF file, read back at `dpmm` pixels per millimetre.
    QImage drucken(double dpmm)
    {
        const QString ziel = pfad("seite.pdf");
        QFile::remove(ziel);
        fenster::druckdialoganschluesse().druckdialog = [&](QPrinter& drucker, fenster::Tdruckauswahl&) {
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(ziel);
            drucker.setResolution(600);
            return true;
        };
        knopf("Drucken1");
        QApplication::processEvents();
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                {"-r", QString::number(dpmm * 25.4), "-aa", "no", "-aaVector", "no", "-png", "-singlefile", ziel,
                 pfad("seite")});
        if (!p.waitForFinished(120000)) return {};
        return QImage(pfad("seite.png"));
    }
    // Dark on a printed page.
    static bool dunkel(const QImage& seite, int x, int y)
    {
        return seite.rect().contains(x, y) && qGray(seite.pixel(x, y)) < 128;
    }
    // The longest dark run of any row of a printed page: a line drawn along it.
    struct Tlauf {
        int zeile = -1, anfang = 0, laenge = 0;
    };
    static Tlauf laengster_lauf(const QImage& seite)
    {
        Tlauf l;
        for (int y = 0; y < seite.height(); ++y)
            for (int x = 0, lauf = 0; x <= seite.width(); ++x) {
                if (x < seite.width() && dunkel(seite, x, y)) {
                    ++lauf;
                    continue;
                }
                if (lauf > l.laenge) l = {y, x - lauf, lauf};
                lauf = 0;
            }
        return l;
    }
    // The value texts of dimension p alone, drawn as the dimension draws
    // them; `anfang` is where the first one starts.
    QImage texte_allein(int32_t p, QPoint& anfang)
    {
        const auto a = aufzeichnen(p);
        QImage b(fenster->Zeichenflaeche()->size(), QImage::Format_RGB32);
        b.fill(Qt::white);
        anfang = QPoint(-1, -1);
        platform::Canvas c(b, platform::Zielart::sonstiges);
        c.hintergrundmodus_setzen(platform::Hintergrundmodus::transparent);
        for (const auto* t : a.auswahl(platform::Aufrufart::text)) {
            if (t->text.trimmed().isEmpty()) continue;
            if (anfang.x() < 0) anfang = t->punkte[0];
            c.schrift_setzen(t->schrift);
            c.text_aus(t->punkte[0].x(), t->punkte[0].y(), t->text);
        }
        return b;
    }
    // The drawn pixel of a text farthest from where it begins: its last character.
    static QPoint letztes_zeichen(const QImage& b, QPoint anfang)
    {
        QPoint ende = anfang;
        long weit = -1;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                const long d = long(x - anfang.x()) * (x - anfang.x()) + long(y - anfang.y()) * (y - anfang.y());
                if (tinte_test::tinte_bei(b, x, y) && d > weit) weit = d, ende = QPoint(x, y);
            }
        return ende;
    }
    // A click with the pointer on the last character of dimension p's value
    // text picks the text, and the selection frame holds all of the text.
    void textende_klicken(int32_t p)
    {
        QPoint anfang;
        const QImage text = texte_allein(p, anfang);
        ASSERT_GE(anfang.x(), 0) << "no text drawn";
        const QRect kasten = tinte_test::tinte(text);
        const QPoint ende = letztes_zeichen(text, anfang);
        knopf_klicken("Toolbutton9");
        flaeche();
        klick(ende.x(), ende.y());
        EXPECT_EQ(model::pw.bemassungstext_gewaehlt, 1) << "on " << ende.x() << "," << ende.y();
        EXPECT_EQ(model::pw.erstes_gewaehltes_element, p);
        const QRect r = tinte_test::auswahlrahmen();
        EXPECT_TRUE(r.adjusted(-1, -1, 1, 1).contains(kasten))
            << "frame " << r.left() << "," << r.top() << " .. " << r.right() << "," << r.bottom() << ", text "
            << kasten.left() << "," << kasten.top() << " .. " << kasten.right() << "," << kasten.bottom();
    }

    // A window dragged from a to b in four steps, the left button held.
    void ziehen(QPoint a, QPoint b)
    {
        fenster::eingabe.doppelklick_wartet = 0;
        TZeichenflaeche* z = fenster->Zeichenflaeche();
        auto senden = [z](QEvent::Type typ, QPoint p, Qt::MouseButtons gehalten) {
            const QPointF global = z->mapToGlobal(QPointF(p));
            QCursor::setPos(global.toPoint());
            QMouseEvent e(typ, QPointF(p), global, typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          gehalten, Qt::NoModifier);
            QApplication::sendEvent(z, &e);
        };
        senden(QEvent::MouseMove, a, Qt::NoButton);
        senden(QEvent::MouseButtonPress, a, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i) senden(QEvent::MouseMove, a + (b - a) * i / 4, Qt::LeftButton);
        senden(QEvent::MouseButtonRelease, b, Qt::NoButton);
        QApplication::processEvents();
    }

    // "Öffnen" with the file chosen in the open dialog.
    void oeffnen(const QString& datei)
    {
        fenster::fensteranschluesse().oeffnendialog = [datei](const QString&, const QString&, const QString&) {
            return datei;
        };
        knopf("ffnen1");
        QApplication::processEvents();
        model::pw.fadenkreuz_ungueltig = 0;
        model::pw.blattdarstellung = 0;
    }
    // A ZKX drawing whose settings block holds the arrow gap `abstand` (mm).
    QString zkx(const char* name, testdateien::Zkx& z, double abstand)
    {
        const qsizetype kopf = testdateien::Zkx().daten().size();
        QByteArray d = z.ende().daten();
        // The gap is the third value from the end of the settings block.
        std::memcpy(d.data() + kopf - 18, &abstand, sizeof abstand);
        const QString datei = pfad(QLatin1String(name));
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d);
        return datei;
    }
    // The view at `zoom` with world point w at view point v.
    void ansicht(double zoom, QPointF w, QPoint v)
    {
        model::pw.zoomfaktor = zoom;
        model::pw.versatz_x = w.x() - v.x() * zoom;
        model::pw.versatz_y = w.y() - v.y() * zoom;
    }

    std::function<bool(QPrinter&, fenster::Tdruckauswahl&)> alter_druckdialog =
        fenster::druckdialoganschluesse().druckdialog;
};
