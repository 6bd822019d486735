// The macro dialog built from its definition: controls where the macro put
// them with their start states, and what a button, an image button or an
// image list box hands back.

#include "macro/makrozeichnen.h"
#include "../makrotest.h"

#include "macro/befehle_dialoge.h"
#include "macro/forms/makrodialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

// Runs macro source that defines a dialog, plays the user on the real widgets and then reads the
// macro variables that the run has set. Two ways lead to the dialog: mit_dialog builds it without
// showing it modally, and the last test installs makrodialog_zeigen to go through the modal loop.
class Makrodialog : public Makrotest {
protected:
    // Runs the source; the dialog of its ENDDIALOG is built and handed to
    // `bedienen`, which plays the user.
    void mit_dialog(const QString& quelle, std::function<void(makro::TMakrodialog&)> bedienen)
    {
        // bedienen is captured by value because the hook stays installed after this function
        // returns. The result is read only after bedienen has finished, so it holds the user's
        // changes.
        makro::dialoganschluesse().dialog_zeigen = [bedienen](const makro::Tdialogdefinition& d) {
            makro::TMakrodialog dialog(d);
            bedienen(dialog);
            return dialog.ergebnis();
        };
        lauf(quelle);
    }
    // Gives a variable's value as text. A name that does not exist yields "<fehlt>", which keeps
    // it apart from a variable that is empty.
    static QString variable(const char* name)
    {
        const int i = makro::variable_suchen(QString::fromUtf8(name));
        return i < 0 ? QStringLiteral("<fehlt>") : makro::makrowerte.variablenwerte[size_t(i)];
    }
    // Finds a control by its object name, which is the kind plus a number counted per kind from 1,
    // such as Edit1 or Button2. The result is null if the name or the widget type does not match.
    template <class W>
    static W* kind(QWidget& d, const char* name)
    {
        return d.findChild<W*>(QString::fromLatin1(name));
    }
};

TEST_F(Makrodialog, ControlsStandWhereTheMacroPutThemAndReportTheirState)
{
    // Green is the middle byte, so the value means the same whether red or blue comes first.
    makro::makrozeichnen.makrodialogfarbe = 0x00FF00; // green
    // Set inside the callback: if no dialog were built, the checks in there would be skipped
    // without a failure.
    bool bedient = false;
    // Operands stand before their keyword. 80 60 10 EDIT is a width of 80 at (60, 10); 1 0,5
    // SETSPINEDIT sets one decimal and a step of 0.5 for the SPINEDIT after it; SETDEFAULT applies
    // to the control before it. The lists end with their number of entries, here 3.
    mit_dialog("(Wand) 320 240 BEGINDIALOG (Dicke:) 10 12 LABEL 80 60 10 EDIT\n"
               "1 0,5 SETSPINEDIT 70 60 40 24 0 36,5 SPINEDIT\n"
               "(innen) 10 70 RADIOBUTTON (außen) 100 70 RADIOBUTTON 2 SETDEFAULT\n"
               "(tragend) 10 95 CHECKBOX\n"
               "Beton Ziegel Holz 90 200 10 3 COMBOBOX\n"
               "a b c 60 50 200 40 3 LISTBOX 3 SETDEFAULT\n"
               "x y (Lage) 100 70 200 100 2 RADIOGROUP\n"
               "(OK) 10 200 BUTTON (Abbruch) 100 200 BUTTON ENDDIALOG",
               [&](makro::TMakrodialog& d) {
                   bedient = true;
                   EXPECT_EQ(d.windowTitle(), "Wand");
                   EXPECT_EQ(d.size(), QSize(320, 240));
                   EXPECT_EQ(d.palette().color(QPalette::Window), QColor(0, 255, 0));
                   auto* label = kind<QLabel>(d, "Label1");
                   ASSERT_TRUE(label);
                   EXPECT_EQ(label->pos(), QPoint(10, 12));
                   auto* edit = kind<QLineEdit>(d, "Edit1");
                   ASSERT_TRUE(edit);
                   EXPECT_EQ(edit->geometry().topLeft(), QPoint(60, 10));
                   EXPECT_EQ(edit->width(), 80);
                   auto* spin = kind<QDoubleSpinBox>(d, "SpinEdit1");
                   ASSERT_TRUE(spin);
                   EXPECT_EQ(spin->decimals(), 1);
                   EXPECT_EQ(spin->singleStep(), 0.5);
                   EXPECT_EQ(spin->maximum(), 36.5);
                   EXPECT_EQ(spin->value(), 24);
                   EXPECT_FALSE(kind<QRadioButton>(d, "RadioButton1")->isChecked());
                   EXPECT_TRUE(kind<QRadioButton>(d, "RadioButton2")->isChecked());
                   auto* combo = kind<QComboBox>(d, "ComboBox1");
                   ASSERT_TRUE(combo);
                   // The entries come off the stack last first, so Holz, written last, is item 0.
                   EXPECT_EQ(combo->itemText(0), "Holz");
                   EXPECT_FALSE(combo->isEditable());
                   auto* liste = kind<QListWidget>(d, "ListBox1");
                   // SETDEFAULT counts from 1, the widget from 0: default 3 is row 2.
                   EXPECT_EQ(liste->currentRow(), 2);
                   EXPECT_EQ(liste->size(), QSize(60, 50));
                   auto* gruppe = kind<QGroupBox>(d, "RadioGroup1");
                   ASSERT_TRUE(gruppe);
                   EXPECT_EQ(gruppe->title(), "Lage");

                   // The user's choices.
                   edit->setText(QStringLiteral("24 cm"));
                   spin->setValue(17.5);
                   // Radio buttons with the same parent exclude each other, so this clears
                   // RadioButton2. The buttons inside the group box have another parent and keep a
                   // choice of their own.
                   kind<QRadioButton>(d, "RadioButton1")->setChecked(true);
                   kind<QCheckBox>(d, "CheckBox1")->setChecked(true);
                   combo->setCurrentIndex(2);
                   // Row -1 removes the selection, which is reported as 0.
                   liste->setCurrentRow(-1);
                   gruppe->findChildren<QRadioButton*>()[1]->setChecked(true);
                   kind<QPushButton>(d, "Button2")->click();
               });
    ASSERT_TRUE(bedient);
    EXPECT_TRUE(meldungen.empty());
    // Choices are reported counting from 1: combo index 2 becomes 3, and the second button of the
    // group becomes 2. A ticked check box gives -1, and the spin box value is written with a
    // decimal comma.
    const struct {
        const char* name;
        const char* wert;
    } erwartet[] = {{"qdbutton", "2"},      {"qdimagebutton", "0"},  {"qdradiobutton", "1"},  {"qdedit1", "24 cm"},
                    {"qdspinedit1", "17,5"}, {"qdcheck1", "-1"},      {"qdcombobox1", "3"},    {"qdlistbox1", "0"},
                    {"qdradiogroup1", "2"}};
    for (const auto& e : erwartet) EXPECT_EQ(variable(e.name), e.wert) << e.name;
}

TEST_F(Makrodialog, PicturesEndTheDialogAsTheirButton)
{
    // The picture names in the source have no path and are looked up in this folder.
    makro::makrowerte.makroverzeichnis = ordner.path() + "/";
    QImage bild(16, 16, QImage::Format_RGB32);
    bild.fill(Qt::red);
    bild.save(pfad("rot.bmp"));
    const QString quelle = "t 300 200 BEGINDIALOG rot.bmp 10 10 16 16 0 IMAGEBUTTON "
                           "rot.bmp fehlt.bmp rot.bmp 100 120 100 10 28 7 3 IMAGELISTBOX (OK) 10 150 BUTTON ENDDIALOG";
    // The image button: qdbutton 0, qdimagebutton its number.
    mit_dialog(quelle, [](makro::TMakrodialog& d) {
        // The image button is a label and has no click(); the mouse press alone ends the dialog.
        auto* b = kind<QLabel>(d, "ImageButton1");
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->pixmap().isNull());
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), b->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &e);
    });
    EXPECT_EQ(variable("qdbutton"), "0");
    EXPECT_EQ(variable("qdimagebutton"), "1");
    // The list was not touched, so this is its first row, preselected at the start.
    EXPECT_EQ(variable("qdlistbox1"), "1");

    // A click on an item of the image list box ends the dialog as button 7.
    mit_dialog(quelle, [](makro::TMakrodialog& d) {
        auto* l = kind<QListWidget>(d, "ListBox1");
        ASSERT_TRUE(l);
        // fehlt.bmp does not exist but still takes up an entry, so the numbering of the others
        // does not shift.
        ASSERT_EQ(l->count(), 3);
        l->setCurrentRow(1);
        // Selecting a row in code does not count as a click, so the signal is emitted by hand.
        emit l->itemClicked(l->item(1));
    });
    EXPECT_EQ(variable("qdbutton"), "7");
    // The image list box reports through qdbutton; the 1 left by the first run has to be
    // overwritten with 0.
    EXPECT_EQ(variable("qdimagebutton"), "0");
    EXPECT_EQ(variable("qdlistbox1"), "2");
}

TEST_F(Makrodialog, TheCloseBoxLeavesOnlyThePresets)
{
    makro::dialoganschluesse().dialog_zeigen = [](const makro::Tdialogdefinition& d) {
        return makro::makrodialog_zeigen(d, nullptr);
    };
    // Queued before the run, because lauf does not return while the modal dialog is open; the
    // timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        d->close();
    });
    // Forgets the variables of earlier runs; otherwise an old qdedit1 could hide that closing the
    // dialog sets none.
    makro::makrowerte.variablenanzahl = 0;
    lauf("t 100 100 BEGINDIALOG 50 1 1 EDIT (OK) 1 50 BUTTON ENDDIALOG");
    EXPECT_EQ(variable("qdbutton"), "0");
    EXPECT_EQ(variable("qdedit1"), "<fehlt>");

    // Through the modal display: a button ends it with the results.
    QTimer::singleShot(0, [] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("x"));
        d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    lauf("t 100 100 BEGINDIALOG 50 1 1 EDIT (OK) 1 50 BUTTON ENDDIALOG");
    EXPECT_EQ(variable("qdbutton"), "1");
    EXPECT_EQ(variable("qdedit1"), "x");
}

} // namespace
