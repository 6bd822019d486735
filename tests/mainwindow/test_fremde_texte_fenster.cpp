// Texts from drawings, files and folders that look like HTML: the window
// shows them as written and loads nothing they name. Each names a picture of
// the test's folder (a device or a pipe there would be read without end or
// waited on): taken for HTML, the label or tooltip grows to the picture's
// 600 pixels.

#include "dialogtasten.h"
#include "fenster_test.h"
#include "symboldatei_test.h"

#include "files/stiftkombinationen.h"
#include "input/fensterwerte.h"
#include "mainwindow/panel_fuellungen.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "mainwindow/panel_einbau.h"
#include "model/projektdaten.h"
#include "model/programmwerte.h"
#include "platform/programmpfade.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <map>
#include <sys/stat.h>

using model::pw;

namespace {

class FremdeTexte : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        QImage bild(600, 600, QImage::Format_RGB32);
        bild.fill(Qt::red);
        ASSERT_TRUE(bild.save(pfad("gross.png")));
        // A hatch's name holds no dot.
        ASSERT_TRUE(QFile::copy(pfad("gross.png"), pfad("grossbild")));
    }
    // An <img> tag naming the big picture, with "/" written as "&#47;" so it
    // may be a file name.
    QString bildtag_als_dateiname(const QString& bild = QStringLiteral("gross.png")) const
    {
        return "<img src=" + QString(pfad(bild)).replace('/', "&#47;") + ">";
    }
    // What a label shows of its text, as Qt renders it.
    static QString gezeigt(const QLabel* l)
    {
        const bool reich = l->textFormat() == Qt::RichText ||
                           (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        if (!reich) return l->text();
        QTextDocument d;
        d.setHtml(l->text());
        return d.toPlainText();
    }
    // The tooltip of `w` at `stelle`, as the pointer resting there shows it.
    static QLabel* hinweis_zeigen(QWidget* w, QPoint stelle)
    {
        QToolTip::hideText();
        QHelpEvent e(QEvent::ToolTip, stelle, w->mapToGlobal(stelle));
        QApplication::sendEvent(w, &e);
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QStringLiteral("qtooltip_label") && !t->isHidden())
                return qobject_cast<QLabel*>(t);
        return nullptr;
    }
    void fuellmodus(int item)
    {
        auto* opt = fenster::panels().optionen;
        opt->ComboBox1->setCurrentIndex(item);
        emit opt->ComboBox1->activated(item);
        QApplication::processEvents();
    }
};

// The drawing information shows the creation date, the file name and the
// change dates of a drawing as they are written, at once.
TEST_F(FremdeTexte, ZeichnungsinformationenZeigenDieDatenDerZeichnungWieGeschrieben)
{
    const QString tag = "<img src=\"" + pfad("gross.png") + "\">";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pfad("rohr")).constData(), 0600), 0);
    const QString rohr = "<img src=\"" + pfad("rohr") + "\">";
    TFenster& f = bereit();
    model::projektdaten_leeren();
    model::projektdaten_wert_setzen(model::pd_projektdatum, tag);
    model::projektdaten_wert_setzen(model::pd_projektdateiname, rohr);
    model::projektdaten_wert_setzen(37, tag); // the date of the first change
    struct Tgesehen {
        QString name, text;
        int hoehe;
    };
    std::vector<Tgesehen> gesehen;
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, &f, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != QStringLiteral("Projektdaten")) return;
        t.stop();
        for (const char* n : {"Label11", "Label30", "Datum1"}) {
            auto* l = d->findChild<QLabel*>(QLatin1String(n));
            if (l) gesehen.push_back({QLatin1String(n), gezeigt(l), l->sizeHint().height()});
        }
        d->reject();
    });
    t.start();
    QApplication::setActiveWindow(&f);
    qt_handleKeyEvent(f.windowHandle(), QEvent::KeyPress, Qt::Key_I, Qt::ControlModifier);
    qt_handleKeyEvent(f.windowHandle(), QEvent::KeyRelease, Qt::Key_I, Qt::ControlModifier);
    t.stop();
    ASSERT_EQ(gesehen.size(), 3u);
    const std::map<QString, QString> erwartet = {{"Label11", tag}, {"Label30", rohr}, {"Datum1", tag}};
    for (const auto& g : gesehen) {
        SCOPED_TRACE(g.name.toStdString());
        EXPECT_EQ(g.text, erwartet.at(g.name));
        EXPECT_GT(g.hoehe, 0);
        EXPECT_LT(g.hoehe, 100);
    }
}

// Tooltips of the lists and buttons whose entries come from files: the
// symbol catalogue (the path), the texture lists (the file name), the hatch
// list (the hatch's name) and the pen-combination buttons (the stored name).
TEST_F(FremdeTexte, HinweiseDerListenZeigenNamenAusDateienWieGeschrieben)
{
    const QString name = bildtag_als_dateiname();
    // The catalogue.
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("katalog")));
    const QString symbol = pfad("katalog/" + name + ".drs");
    {
        QFile s(symbol);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(gruppensymbol("Stuhl"));
    }
    // A texture of the user's texture folder.
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
    QImage muster(16, 16, QImage::Format_RGB32);
    muster.fill(Qt::gray);
    ASSERT_TRUE(muster.save(pfad("Texturen/" + name + ".png"), "PNG"));
    // A pen combination named in its file: a name holds 20 characters, so
    // the picture is named from the working folder.
    const QString kurz = QStringLiteral("<img src=gross.png>");
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ordner.path()));
    struct Tzurueck {
        QString o;
        ~Tzurueck() { QDir::setCurrent(o); }
    } zurueck{vorher};

    bereit();
    // The hatch folder is known once the window is set up.
    const QString schraffur = bildtag_als_dateiname(QStringLiteral("grossbild"));
    ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")),
                            pw.schraffurordner + schraffur + QStringLiteral("()") + pw.schraffurkennzahl + ".DSC"));
    pw.stiftkombinationen[3].name = kurz;
    ASSERT_TRUE(files::stiftkombinationen_speichern());
    fenster.reset();
    TFenster& g = bereit();

    const struct {
        const char* wo;
        std::function<std::pair<QWidget*, QPoint>()> ziel;
        QString text;
    } faelle[] = {
        {"Symbolkatalog",
         [&]() -> std::pair<QWidget*, QPoint> {
             fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("katalog/"));
             knopf("Symbolmanager1");
             auto* l = g.findChild<QListWidget*>(QStringLiteral("Symbollistbox"));
             if (!l || l->count() != 1) return {nullptr, {}};
             return {l->viewport(), l->visualItemRect(l->item(0)).center()};
         },
         symbol},
        {"Schraffurliste",
         [&]() -> std::pair<QWidget*, QPoint> {
             fuellmodus(1);
             auto* l = fenster::fuellungslisten().schraffurlistbox;
             if (!l || l->count() != 1) return {nullptr, {}};
             return {l->viewport(), l->visualItemRect(l->item(0)).center()};
         },
         schraffur},
        {"Texturliste",
         [&]() -> std::pair<QWidget*, QPoint> {
             fuellmodus(2);
             auto* l = fenster::fuellungslisten().texturliste;
             if (!l || l->count() != 1) return {nullptr, {}};
             return {l->viewport(), l->visualItemRect(l->item(0)).center()};
         },
         name + ".png"},
        {"Stiftkombination",
         [&]() -> std::pair<QWidget*, QPoint> {
             knopf_klicken("Toolbutton161");
             auto* k = g.findChild<QToolButton*>(QStringLiteral("SpeedButton87"));
             if (!k || !k->isVisible()) return {nullptr, {}};
             return {k, k->rect().center()};
         },
         kurz},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wo);
        const auto [w, stelle] = fall.ziel();
        ASSERT_NE(w, nullptr);
        QLabel* hinweis = hinweis_zeigen(w, stelle);
        ASSERT_NE(hinweis, nullptr);
        EXPECT_EQ(gezeigt(hinweis), fall.text) << gezeigt(hinweis).toStdString() << " | " << fall.text.toStdString();
        EXPECT_LT(hinweis->sizeHint().height(), 100);
    }
    QToolTip::hideText();
}

} // namespace
