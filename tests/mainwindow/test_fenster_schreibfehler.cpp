// The forms that save a file of their own, on a full disk: the hatch
// dialog, the user line patterns, the text editor and the dimension
// profiles each show one message, and it says why in the system's words.

#include "fenster_test.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <functional>

#include "forms/panel_anschluesse.h"
#include "mainwindow/forms/linien_form.h"
#include "mainwindow/forms/schraffur_dialog.h"
#include "measure/forms/vermassung_form.h"
#include "measure/vermassung.h"
#include "tools/forms/texteditor_form.h"

using model::pw;

namespace {

// A form that turns modal keeps the test waiting inside its own event loop, so the answers come
// from a timer that ticks there. What a form says may arrive as a recorded message or as a real
// message box; both are collected, so one comparison covers either way.
class FensterSchreibfehler : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        messen::profilordner_ersetzen(pfad(QStringLiteral("profile")));
    }
    void TearDown() override
    {
        // The timer has no parent and its slot uses this fixture, so it must go before the fixture
        // does. For a test that never called beantworten() the pointer is null and the delete does
        // nothing.
        delete beantworter;
        Fenstertest::TearDown();
    }

    // Answers what turns modal meanwhile: a message box is read and closed,
    // a file dialog gets `dateiziel`, any other dialog goes to `im_dialog`.
    void beantworten()
    {
        beantworter = new QTimer;
        beantworter->setInterval(5);
        QObject::connect(beantworter, &QTimer::timeout, [this] {
            // With nothing modal this is null; the casts then give null as well and the tick
            // passes without effect.
            QWidget* m = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(m)) {
                boxen << box->text();
                box->reject();
            } else if (auto* d = qobject_cast<QFileDialog*>(m)) {
                datei_waehlen(*d, dateiziel);
            } else if (m && im_dialog) {
                // The handler is taken out before it runs and so serves one dialog once. The
                // explicit null is needed because a moved-from std::function has no defined
                // content, and later ticks test it.
                auto tun = std::move(im_dialog);
                im_dialog = nullptr;
                tun(m);
            }
        });
        beantworter->start();
    }

    // Everything shown: the messages and the message boxes.
    QStringList gezeigt() const
    {
        // Recorded messages come first, then boxes, whatever the order in which they appeared.
        QStringList t;
        for (const AufgezeichneteMeldung& m : meldungen) t << m.text;
        return t + boxen;
    }

    QTimer* beantworter = nullptr;
    QStringList boxen;
    QString dateiziel;
    std::function<void(QWidget*)> im_dialog;
};

} // namespace

TEST_F(FensterSchreibfehler, EveryFormsMessageOfAFullDiskNamesTheReason)
{
    bereit();
    beantworten();
    // The forms are expected to pass on the system's text for EFBIG, the error of a write beyond
    // the permitted file size, and not the one for a device without space.
    const QString grund = QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString schraffur = QStringLiteral("Beton()") + pw.schraffurkennzahl;
    ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")), pw.schraffurordner + schraffur + ".DSC"));
    ASSERT_TRUE(messen::profil_speichern(QStringLiteral("Werkplan"), messen::dialogwerte_aus_einstellungen()));
    const QString text = pfad(QStringLiteral("brief.rtf"));
    const QString muster = pfad(QStringLiteral("eigen.dlm"));

    struct Fall {
        const char* was;
        // The test appends a line break and the system's reason to this text.
        QString meldung; // without the reason
        std::function<void()> speichern;
    };
    const Fall faelle[] = {
        {"hatch dialog, OK", "Die Schraffurdatei \"" + schraffur + ".DSC\" konnte nicht geschrieben werden.",
         [this] {
             // Set before the button is pressed, because the timer hands it the dialog as soon as
             // that is modal.
             im_dialog = [](QWidget* m) {
                 auto* d = qobject_cast<fenster::Tschraffur_dlg*>(m);
                 ASSERT_NE(d, nullptr);
                 {
                     // The inner block ends the size limit before the dialog is cancelled, so the
                     // limit applies to the OK click alone.
                     Tgroessengrenze voll(16);
                     d->ok_button->click();
                 }
                 d->abbrechen_button->click();
             };
             knopf("Schraffur1");
         }},
        {"line patterns, save", "Die Datei \"eigen.dlm\" konnte nicht geschrieben werden.",
         [this, muster] {
             fenster::panelanschluesse().datei_speichern = [muster](const QString&, const QString&, const QString&) { return muster; };
             knopf("EigeneLinienstile1");
             auto* l = fenster->findChild<fenster::Tlinien_form*>();
             ASSERT_NE(l, nullptr);
             {
                 Tgroessengrenze voll(16);
                 l->Button4->click();
             }
             l->close();
         }},
        {"text editor, save", "Die Datei \"" + text + "\" kann nicht geschrieben werden.",
         [this, text] {
             tools::TfTextEditor e(fenster.get());
             // 200 characters are far more than the 16 given to the limit below, so the save has
             // to fail.
             e.RichEdit1->setPlainText(QString(200, QLatin1Char('x')));
             dateiziel = text;
             Tgroessengrenze voll(16);
             e.spbSave->click();
         }},
        {"dimension profile, save", "Das Profil \"Werkplan\" konnte nicht gespeichert werden.",
         [this] {
             TVermassung d(fenster.get(), false);
             d.findChild<QComboBox*>(QStringLiteral("ComboBox2"))->setEditText(QStringLiteral("Werkplan"));
             // Declared after the dialog and therefore destroyed before it: the limit is gone when
             // the dialog is torn down.
             Tgroessengrenze voll(16);
             d.findChild<QPushButton*>(QStringLiteral("Speicherbutton"))->click();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        meldungen.clear();
        boxen.clear();
        f.speichern();
        // The separator makes a second message visible as a difference, so equality also proves
        // that there was exactly one.
        EXPECT_EQ(gezeigt().join(QStringLiteral("\n--\n")).toStdString(), (f.meldung + "\n" + grund).toStdString());
    }
    // Neither target existed before, so a failed save must not leave a partial file behind.
    EXPECT_FALSE(QFile::exists(text));
    EXPECT_FALSE(QFile::exists(muster));
}
