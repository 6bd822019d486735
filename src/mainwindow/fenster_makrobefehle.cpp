#include "mainwindow/fenster_makrobefehle.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <memory>

#include "macro/befehle_datei.h"
#include "forms/dateidialog.h"
#include "macro/befehle_zeit.h"
#include "mainwindow/fenster.h"
#include "mainwindow/oberflaeche_qt.h"
#include "model/objektspeicher.h"
#include "platform/stringtabelle.h"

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
    // The open dialog insists on an existing file and takes a name typed in
    // another letter case than on disk; the save dialog asks before overwriting.
    std::unique_ptr<QFileDialog> d;
    if (speichern) {
        d = std::make_unique<QFileDialog>(eltern, titel, QString(), filter);
        d->setOption(QFileDialog::DontUseNativeDialog);
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(QFileDialog::AnyFile);
    } else {
        d = std::make_unique<TOeffnendialog>(eltern, titel, QString(), filter);
    }
    if (endung.size() > 1 && endung != QStringLiteral(".*")) d->setDefaultSuffix(endung.mid(1));
    return platform::dialog_ausfuehren(*d, vorschlag, ordner);
}

// The question before a macro starts a program: a message box would cut or
// stretch a long command line, so the line stands whole in a scrollable,
// read-only field that wraps anywhere (a run of blanks cannot push the rest
// out of sight). "Nein" is the default answer.
bool start_fragen(QWidget* eltern, const QString& vorher, const QString& zeile, const QString& nachher)
{
    QDialog d(eltern);
    d.setObjectName(QStringLiteral("Startfrage"));
    d.setWindowTitle(platform::programmtitel());
    auto* spalte = new QVBoxLayout(&d);
    // Both texts may quote the macro's names: plain text loads nothing they name.
    auto* oben = new QLabel(&d);
    oben->setTextFormat(Qt::PlainText);
    oben->setText(vorher.trimmed());
    oben->setObjectName(QStringLiteral("Vorher"));
    oben->setWordWrap(true);
    auto* feld = new QPlainTextEdit(&d);
    feld->setObjectName(QStringLiteral("Befehlszeile"));
    feld->setReadOnly(true);
    feld->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    feld->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    feld->setPlainText(zeile);
    feld->setMinimumSize(520, 120);
    auto* unten = new QLabel(&d);
    unten->setTextFormat(Qt::PlainText);
    unten->setText(nachher.trimmed());
    unten->setObjectName(QStringLiteral("Nachher"));
    unten->setWordWrap(true);
    auto* knoepfe = new QDialogButtonBox(&d);
    QPushButton* ja = knoepfe->addButton(QStringLiteral("Ja"), QDialogButtonBox::YesRole);
    QPushButton* nein = knoepfe->addButton(QStringLiteral("Nein"), QDialogButtonBox::NoRole);
    nein->setDefault(true);
    nein->setFocus();
    QObject::connect(ja, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(nein, &QPushButton::clicked, &d, &QDialog::reject);
    spalte->addWidget(oben);
    spalte->addWidget(feld, 1);
    spalte->addWidget(unten);
    spalte->addWidget(knoepfe);
    return d.exec() == QDialog::Accepted;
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
    makro::dateianschluesse().start_fragen = [](const QString& vorher, const QString& zeile, const QString& nachher) {
        // Over whatever window is active: in an editor run that is the editor.
        return start_fragen(QApplication::activeWindow(), vorher, zeile, nachher);
    };
}

} // namespace fenster
