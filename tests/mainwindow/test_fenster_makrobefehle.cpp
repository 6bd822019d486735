// Macro keywords that go through the window: UNDO as the undo button, the
// function keys of GETFKEY.

#include "fenster_test.h"

#include <QKeyEvent>

#include "macro/makrobefehle.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "model/objektspeicher.h"

class Fenstermakro : public Fenstertest {
protected:
    static void makro_laufen(const QString& quelle)
    {
        auto& w = makro::makrowerte;
        w.programm = makro::quelltext_zerlegen(quelle);
        w.befehlskette = makro::befehlskette_bilden();
        w.makrofehler = 0;
        makro::frischer_start();
        makro::hauptschleife();
    }
    static QString fkey()
    {
        const int i = makro::variable_suchen("fkey");
        return i < 0 ? QString() : makro::makrowerte.variablenwerte[size_t(i)];
    }
    void taste(QEvent::Type typ, int key)
    {
        QKeyEvent e(typ, key, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &e);
    }
};

TEST_F(Fenstermakro, UndoWorksLikeTheUndoButton)
{
    bereit();
    auto& pw = model::pw;
    model::schritt_beginnen();
    model::linie_hinzufuegen(0, 10, 10, 50, 50);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::undotausch_setzen(pw.einfuegeposition, 0);
    const int32_t p = pw.einfuegeposition;
    ASSERT_TRUE(model::objekt_aktuell(p));

    makro_laufen("UNDO");
    EXPECT_FALSE(model::objekt_aktuell(p));
    EXPECT_TRUE(fenster->aktion("ToolButton22")->isEnabled());
    // The redo button brings the line back.
    knopf("ToolButton22");
    EXPECT_TRUE(model::objekt_aktuell(p));
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Fenstermakro, FunctionKeysCountWhileDownAndOncePressedSinceTheLastQuery)
{
    bereit();
    // Pressed and released between two polls: seen once.
    taste(QEvent::KeyPress, Qt::Key_F9);
    taste(QEvent::KeyRelease, Qt::Key_F9);
    makro_laufen("GETFKEY");
    EXPECT_EQ(fkey(), "9");
    makro_laufen("GETFKEY");
    EXPECT_EQ(fkey(), "0");

    // Held down: seen at every poll; the lower key wins.
    taste(QEvent::KeyPress, Qt::Key_F9);
    taste(QEvent::KeyPress, Qt::Key_F5);
    makro_laufen("GETFKEY");
    EXPECT_EQ(fkey(), "5");
    taste(QEvent::KeyRelease, Qt::Key_F5);
    makro_laufen("GETFKEY");
    EXPECT_EQ(fkey(), "9");
    taste(QEvent::KeyRelease, Qt::Key_F9);
    makro_laufen("GETFKEY");
    EXPECT_EQ(fkey(), "0");

    // F1 is not among the keys.
    taste(QEvent::KeyPress, Qt::Key_F1);
    makro_laufen("GETFKEY");
    EXPECT_EQ(fkey(), "0");
    taste(QEvent::KeyRelease, Qt::Key_F1);
}
