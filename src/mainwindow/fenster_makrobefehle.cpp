#include "mainwindow/fenster_makrobefehle.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>

#include "macro/befehle_datei.h"
#include "forms/dateidialog.h"
#include "macro/befehle_zeit.h"
#include "mainwindow/fenster.h"
#include "mainwindow/oberflaeche_qt.h"
#include "model/objektspeicher.h"

namespace fenster {

namespace {

// Remembers a function key pressed since its last query, so that a macro
// polling GETFKEY also sees a short press between two polls.
class Tfunktionstasten : public QObject {
public:
    QSet<int> gedrueckt;

    bool abfragen(int taste)
    {
        const bool war = gedrueckt.remove(taste);
        return war || taste_unten(taste);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (!k->isAutoRepeat() && k->key() >= Qt::Key_F2 && k->key() <= Qt::Key_F12) gedrueckt.insert(k->key());
        }
        return QObject::eventFilter(o, e);
    }
};

Tfunktionstasten& funktionstasten()
{
    static auto* t = new Tfunktionstasten;
    return *t;
}

QString dateidialog(QWidget* eltern, bool speichern, const QString& titel, const QString& ordner,
                    const QString& vorschlag, const QString& filter, const QString& endung)
{
    QFileDialog d(eltern, titel, QString(), filter);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The open dialog insists on an existing file; the save dialog asks before overwriting.
    d.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (endung.size() > 1 && endung != QStringLiteral(".*")) d.setDefaultSuffix(endung.mid(1));
    return platform::dialog_ausfuehren(d, vorschlag, ordner);
}

} // namespace

void makrobefehle_anschliessen(TFenster* fenster)
{
    if (qApp) qApp->installEventFilter(&funktionstasten());
    funktionstasten().gedrueckt.clear();
    const QPointer<TFenster> f(fenster);
    makro::zeitanschluesse().rueckgaengig = [f] {
        if (f)
            f->ToolButton21Click();
        else
            model::schritt_zurueck();
    };
    makro::zeitanschluesse().funktionstaste = [](int nummer) {
        return funktionstasten().abfragen(Qt::Key_F1 + (nummer - 1));
    };
    makro::dateianschluesse().dateidialog = [f](bool speichern, const QString& titel, const QString& ordner,
                                                const QString& vorschlag, const QString& filter,
                                                const QString& endung) {
        return dateidialog(f.data(), speichern, titel, ordner, vorschlag, filter, endung);
    };
}

} // namespace fenster
