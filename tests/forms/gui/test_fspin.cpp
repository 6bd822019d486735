/*
 * Drives a TFSpinEdit inside a shown dialog with key events, focus changes and button clicks, then
 * checks its text, value and signals. Accepted characters stay as typed until the focus leaves the
 * field or Enter is pressed; then a formula is calculated, clamped to the range and written back.
 * A second line edit takes the focus away, so the usual order is focus, clear, type, leave. The
 * decimal separator is state outside the field: tests that expect a certain separator force it
 * first, others build the expected text with punkt_nach_locale.
 */
#include "forms/fspin.h"
#include "platform/inidatei_zahlen.h"
#include "platform/system.h"
#include "testumgebung.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using fenster::TFSpinEdit;

namespace {

// Gives each test a fresh dialog with the field under test and a neighbour to move the focus to.
// The dialog owns both widgets, so the raw pointers are valid only until TearDown resets form.
class Zahlenfeld : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        form = std::make_unique<QDialog>();
        auto* l = new QVBoxLayout(form.get());
        feld = new TFSpinEdit(form.get());
        anderes = new QLineEdit(form.get());
        l->addWidget(feld);
        l->addWidget(anderes);
        form->show();
        // Focus changes reach the widgets only in an active window, so the dialog is activated
        // before the field gets the focus.
        QApplication::setActiveWindow(form.get());
        feld->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The widgets go before the base class tears down its environment, the reverse of the
        // order in SetUp.
        form.reset();
        Testumgebung::TearDown();
    }
    // Types like the keyboard: one key event per character.
    void tippen(const QString& text)
    {
        for (QChar c : text) {
            // The key code is 0, so the field can judge the character only by the event's text.
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &e);
        }
    }
    void taste(int key)
    {
        // Carries a key code but no text, the counterpart to tippen: for arrows, Backspace, Enter
        // and Escape.
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(feld, &e);
    }
    void verlassen()
    {
        anderes->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    std::unique_ptr<QDialog> form;
    TFSpinEdit* feld = nullptr;
    QLineEdit* anderes = nullptr;
};

} // namespace

TEST_F(Zahlenfeld, NeuesFeldHatNullUndStandardwerte)
{
    EXPECT_EQ(feld->text(), QStringLiteral("0"));
    EXPECT_EQ(feld->Increment(), 1.0f);
    EXPECT_EQ(feld->Precision(), 2);
    EXPECT_TRUE(feld->EditorEnabled());
}

TEST_F(Zahlenfeld, FormelUndKommaWerdenBeimVerlassenAusgewertet)
{
    for (QChar trenner : {QChar('.'), QChar(',')}) {
        platform::dezimaltrennzeichen_erzwingen(trenner);
        // Both separators are understood whichever one is set. A result is rounded to the field's
        // two decimals, so 1/3 gives 0.33, and text that is no number gives 0.
        struct {
            const char* getippt;
            float wert;
        } faelle[] = {{"2*3", 6}, {",5", 0.5f}, {".5", 0.5f}, {"2*(3+4)", 14}, {"3,25", 3.25f}, {"3.25", 3.25f},
                      {"abc", 0},  {"1/3", 0.33f}, {"-", 0}};
        for (const auto& f : faelle) {
            // verlassen left the focus on the neighbour; without taking it back, the next round
            // would have no focus to lose and nothing would be evaluated.
            feld->setFocus(Qt::OtherFocusReason);
            feld->clear();
            tippen(QString::fromLatin1(f.getippt));
            // Typing alone must not evaluate: the formula is still there until the field is left.
            ASSERT_EQ(feld->text(), QString::fromLatin1(f.getippt));
            verlassen();
            EXPECT_FLOAT_EQ(feld->Value(), f.wert) << f.getippt << " " << trenner.toLatin1();
        }
    }
    platform::dezimaltrennzeichen_erzwingen(',');
    feld->setFocus(Qt::OtherFocusReason);
    feld->clear();
    tippen(QStringLiteral(",5"));
    verlassen();
    EXPECT_EQ(feld->text(), QStringLiteral("0,50"));
}

TEST_F(Zahlenfeld, WertOhneAuswertungUndTausendertrenner)
{
    // A minimum other than 0 tells a failed read, which gives -5, from an empty field, which gives
    // 0.
    feld->setMinValue(-5);
    feld->setMaxValue(100);
    for (QChar trenner : {QChar('.'), QChar(',')}) {
        platform::dezimaltrennzeichen_erzwingen(trenner);
        feld->setText(QStringLiteral("3,5"));
        EXPECT_FLOAT_EQ(feld->Value(), 3.5f);
        feld->setText(QStringLiteral("3.5"));
        EXPECT_FLOAT_EQ(feld->Value(), 3.5f);
        // With both separators in one text the number is unreadable under either setting, so the
        // minimum comes back instead of 1000.5.
        feld->setText(QStringLiteral("1.000,5"));
        EXPECT_FLOAT_EQ(feld->Value(), -5.0f);
        feld->setText(QStringLiteral("2*(3+4)"));
        EXPECT_FLOAT_EQ(feld->Value(), -5.0f); // read without the check: MinValue
        feld->setText(QString());
        EXPECT_FLOAT_EQ(feld->Value(), 0.0f);
    }
}

TEST_F(Zahlenfeld, BereichBeimVerlassenUndBeimSetzen)
{
    feld->setMinValue(0);
    feld->setMaxValue(10);
    // Setting a value clamps at once, without a focus change: 25 becomes 10.
    feld->setValue(25);
    EXPECT_EQ(feld->text(), platform::punkt_nach_locale(QStringLiteral("10.00")));
    feld->setFocus(Qt::OtherFocusReason);
    feld->clear();
    // The formula is calculated first and clamped afterwards: 20 becomes 10.
    tippen(QStringLiteral("4*5"));
    verlassen();
    EXPECT_FLOAT_EQ(feld->Value(), 10.0f);
    feld->setFocus(Qt::OtherFocusReason);
    feld->clear();
    tippen(QStringLiteral("-3"));
    verlassen();
    EXPECT_FLOAT_EQ(feld->Value(), 0.0f);

    // Without a range every number stays.
    feld->setMinValue(0);
    // Minimum and maximum both 0 mean that no range applies, not that only 0 is allowed.
    feld->setMaxValue(0);
    feld->setFocus(Qt::OtherFocusReason);
    feld->clear();
    tippen(QStringLiteral("-12345.5"));
    verlassen();
    EXPECT_FLOAT_EQ(feld->Value(), -12345.5f);
    feld->setPrecision(0);
    // A tie goes to the even digit: 2.5 without decimals shows 2, not 3.
    feld->setValue(2.5f);
    EXPECT_EQ(feld->text(), QStringLiteral("2"));
}

TEST_F(Zahlenfeld, FalscheEingabeHoltDenFokusZurueck)
{
    feld->setFocus(Qt::OtherFocusReason);
    feld->clear();
    tippen(QStringLiteral("-"));
    anderes->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(feld->Value(), 0.0f);
    EXPECT_TRUE(feld->hasFocus());
}

TEST_F(Zahlenfeld, ZeichenpruefungUndEditorGesperrt)
{
    feld->clear();
    // The letter A, the caret and the space are dropped one by one while the rest still arrives,
    // leaving 1x(.
    tippen(QStringLiteral("A^ 1x("));
    EXPECT_EQ(feld->text(), QStringLiteral("1x("));
    EXPECT_FALSE(feld->zeichen_pruefen(QChar('A')));
    EXPECT_FALSE(feld->zeichen_pruefen(QChar('^')));
    EXPECT_FALSE(feld->zeichen_pruefen(QChar(13)));
    EXPECT_TRUE(feld->zeichen_pruefen(QChar(8)));

    feld->setValue(2);
    // Locks typing and deleting only; the arrow keys still step: 2 + 1 + 1 - 1 = 3, with one
    // signal per step.
    feld->setEditorEnabled(false);
    int schritte = 0;
    QObject::connect(feld, &TFSpinEdit::OnUpDownClick, [&] { ++schritte; });
    tippen(QStringLiteral("5"));
    EXPECT_EQ(feld->text(), platform::punkt_nach_locale(QStringLiteral("2.00")));
    taste(Qt::Key_Backspace);
    EXPECT_EQ(feld->text(), platform::punkt_nach_locale(QStringLiteral("2.00")));
    taste(Qt::Key_Up);
    taste(Qt::Key_Up);
    taste(Qt::Key_Down);
    EXPECT_FLOAT_EQ(feld->Value(), 3.0f);
    EXPECT_EQ(schritte, 3);

    // Read-only goes further than the locked editor: the arrow key neither changes the value nor
    // sends the signal.
    feld->setReadOnly(true);
    taste(Qt::Key_Up);
    EXPECT_FLOAT_EQ(feld->Value(), 3.0f);
    EXPECT_EQ(schritte, 3);
}

TEST_F(Zahlenfeld, SpinKnoepfeBleibenImBereich)
{
    feld->setMinValue(0);
    feld->setMaxValue(1);
    feld->setIncrement(0.25f);
    feld->setValue(0.5f);
    // Two clicks reach 1.0 from 0.5; the other three must stay there. Downwards, four clicks reach
    // 0 and five more change nothing.
    for (int i = 0; i < 5; ++i) feld->hoch_klicken();
    EXPECT_FLOAT_EQ(feld->Value(), 1.0f);
    for (int i = 0; i < 9; ++i) feld->runter_klicken();
    EXPECT_FLOAT_EQ(feld->Value(), 0.0f);
}

// The spin buttons look exactly like tool buttons told by a style sheet to
// draw no frame and keep no margin: up and down, at the heights a field
// gives them, at rest, pressed and greyed.
TEST_F(Zahlenfeld, SpinKnoepfeSehenAusWieRahmenloseWerkzeugknoepfe)
{
    const QList<QToolButton*> knoepfe = feld->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(knoepfe.size(), 2);
    QWidget vergleich;
    auto* rahmenlos = new QToolButton(&vergleich);
    rahmenlos->setFocusPolicy(Qt::NoFocus);
    rahmenlos->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
    vergleich.show();
    for (QToolButton* k : knoepfe)
        for (int hoehe : {9, 10, 11, 14})
            for (int zustand = 0; zustand < 3; ++zustand) {
                // State 0 is at rest, 1 pressed, 2 disabled.
                SCOPED_TRACE(testing::Message() << int(k->arrowType()) << " " << hoehe << " " << zustand);
                for (QToolButton* b : {k, rahmenlos}) {
                    b->setArrowType(k->arrowType());
                    b->resize(17, hoehe);
                    b->setDown(zustand == 1);
                    b->setEnabled(zustand != 2);
                }
                QApplication::processEvents();
                EXPECT_EQ(k->grab().toImage(), rahmenlos->grab().toImage());
            }
    // A plain tool button draws a frame: the comparison sees it.
    QToolButton gerahmt(&vergleich);
    gerahmt.setArrowType(Qt::UpArrow);
    gerahmt.resize(17, 11);
    gerahmt.show();
    // The loop ends with this button disabled. It is reset to the same arrow, size and state as
    // the framed one, so that the frame alone makes the pictures differ.
    rahmenlos->setArrowType(Qt::UpArrow);
    rahmenlos->resize(17, 11);
    rahmenlos->setDown(false);
    rahmenlos->setEnabled(true);
    QApplication::processEvents();
    EXPECT_NE(gerahmt.grab().toImage(), rahmenlos->grab().toImage());
}

TEST_F(Zahlenfeld, EnterKlicktStandardknopfNachAuswertung)
{
    auto* ok = new QPushButton(QStringLiteral("&OK"), form.get());
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), form.get());
    TFSpinEdit::als_abbrechen_markieren(abbrechen);
    float beim_klick = -1;
    int abgebrochen = 0;
    // Reads the value at the moment of the click. An unevaluated 2*3 would read as the minimum, so
    // 6 proves that evaluation comes before the click.
    QObject::connect(ok, &QPushButton::clicked, [&] { beim_klick = feld->Value(); });
    QObject::connect(abbrechen, &QPushButton::clicked, [&] { ++abgebrochen; });
    feld->clear();
    tippen(QStringLiteral("2*3"));
    taste(Qt::Key_Return);
    EXPECT_FLOAT_EQ(beim_klick, 6.0f);
    taste(Qt::Key_Escape);
    EXPECT_EQ(abgebrochen, 1);

    // In the rich-text editor Enter clicks nothing.
    beim_klick = -1;
    // The form's object name alone switches this behaviour; -1 stays in beim_klick if no click
    // arrives.
    form->setObjectName(QStringLiteral("fTextEditor"));
    taste(Qt::Key_Return);
    EXPECT_EQ(beim_klick, -1.0f);
}

TEST_F(Zahlenfeld, EingabefeldUndKombifeld)
{
    platform::dezimaltrennzeichen_erzwingen(',');
    anderes->setText(QStringLiteral("2*3,5"));
    // The same evaluation for a plain line edit, but without padded decimals: 7 and 0,5 where the
    // spin field would show two places.
    fenster::eingabefeld_pruefen(anderes, 0, 100);
    EXPECT_EQ(anderes->text(), QStringLiteral("7"));
    anderes->setText(QStringLiteral(".5"));
    fenster::eingabefeld_pruefen(anderes, 0, 100);
    EXPECT_EQ(anderes->text(), QStringLiteral("0,5"));
    anderes->setText(QStringLiteral("500"));
    fenster::eingabefeld_pruefen(anderes, 0, 100);
    EXPECT_EQ(anderes->text(), QStringLiteral("100"));
    anderes->setText(QStringLiteral("-"));
    fenster::eingabefeld_pruefen(anderes, 0, 100);
    EXPECT_EQ(anderes->text(), QStringLiteral("0"));

    QComboBox kombi;
    kombi.setEditable(true);
    kombi.setEditText(QStringLiteral("3.5"));
    fenster::kombifeld_pruefen(&kombi, 0.5, 100);
    EXPECT_EQ(kombi.currentText(), QStringLiteral("3,5"));
    kombi.setEditText(QStringLiteral("2*3"));
    fenster::kombifeld_pruefen(&kombi, 0.5, 100);
    EXPECT_EQ(kombi.currentText(), QStringLiteral("0,5")); // no formulas: 0, clamped
    // The lower bound also holds for negative ranges: -400 becomes -360.
    kombi.setEditText(QStringLiteral("-400"));
    fenster::kombifeld_pruefen(&kombi, -360, 360);
    EXPECT_EQ(kombi.currentText(), QStringLiteral("-360"));
}
