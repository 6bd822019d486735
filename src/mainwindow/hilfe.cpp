/*
 * Shows the about box and opens web links through replaceable hooks. A click on a link label calls
 * the hook webseite_oeffnen, which by default passes the address to the desktop. The box itself is
 * made by the creator that infofenster_anmelden registers, and it shows the link's address in
 * Panel1 while the mouse is over it.
 */
#include "mainwindow/hilfe.h"

#include "mainwindow/dialogfabrik.h"
#include "model/programmwerte.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/zustand.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace fenster {

namespace {
// Builds a fresh set of hooks, used both for the first value and for going back to the defaults.
Thilfeanschluesse standard()
{
    Thilfeanschluesse a;
    a.webseite_oeffnen = [](const QString& adresse) { QDesktopServices::openUrl(QUrl(adresse)); };
    a.modal_zeigen = [](QDialog* d) { return d->exec(); };
    return a;
}
Thilfeanschluesse anschluesse = standard();
// A namespace-scope constant, so the callback is registered during start-up without anyone calling
// for it. It must stay below `anschluesse`, because initialisation follows the order of
// definition.
[[maybe_unused]] const bool registriert = platform::zustand_registrieren([] { anschluesse = standard(); });

QLabel* verweis(const QString& text, const QString& adresse, QWidget* eltern)
{
    // The text is escaped because the label reads it as HTML. Passing both values to one arg()
    // call keeps a "%2" inside the address from being replaced.
    auto* l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(adresse, text.toHtmlEscaped()), eltern);
    // Tinfo::eventFilter reads this property to show the address.
    l->setProperty("adresse", adresse);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The hook is looked up at the click, not when the label is made, so a hook replaced in the
    // meantime takes effect.
    QObject::connect(l, &QLabel::linkActivated, l,
                     [](const QString& a) { hilfeanschluesse().webseite_oeffnen(a); });
    return l;
}
} // namespace

// Returns a reference, so callers can replace single hooks in place.
Thilfeanschluesse& hilfeanschluesse() { return anschluesse; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("hilfe", anschluesse, webseite_oeffnen, modal_zeigen)

void infofenster_anmelden()
{
    if (dialog_registriert(QStringLiteral("info"))) return;
    dialog_registrieren(QStringLiteral("info"), [](QWidget* eltern) -> QWidget* { return new Tinfo(eltern); });
}

Tinfo::Tinfo(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("info"));
    setWindowTitle(QStringLiteral("Info"));
    setAutoFillBackground(true);
    QPalette p = palette();
    // The child labels inherit this palette and need no colour of their own.
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    auto* l = new QVBoxLayout(this);
    auto* name = new QLabel(platform::programmtitel(), this);
    QFont f = name->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    name->setFont(f);
    auto* version = new QLabel(QStringLiteral("Version 1.0"), this);
    version->setObjectName(QStringLiteral("subversion"));
    auto* hinweis = new QLabel(QStringLiteral("Zeichenprogramm für Bau- und Architekturpläne.\r\n"
                                              "Alle Zeichnungen bleiben Eigentum ihrer Verfasser."),
                               this);
    hinweis->setObjectName(QStringLiteral("RichEdit1"));
    hinweis->setWordWrap(true);
    auto* rechte = new QLabel(QStringLiteral("© Die Entwickler von Dralmin. Alle Rechte vorbehalten."), this);
    auto* seite = verweis(produktseite, produktseite, this);
    seite->setObjectName(QStringLiteral("Label2"));
    Panel1 = new QLabel(QStringLiteral(" "), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* knoepfe = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("Button2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(10904); });
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(hilfe);
    for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(version), static_cast<QWidget*>(hinweis),
                       static_cast<QWidget*>(rechte), static_cast<QWidget*>(seite), static_cast<QWidget*>(Panel1)})
        l->addWidget(w);
    l->addLayout(knoepfe);
    // Moving over a link shows its address; over the rest of the box a blank.
    seite->setMouseTracking(true);
    seite->installEventFilter(this);
    setMouseTracking(true);
}

// Enter and Leave concern the label's whole rectangle, so the address also shows beside the link
// text. The filter is installed on the link label alone, and the events pass on unconsumed.
bool Tinfo::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Enter) Panel1->setText(o->property("adresse").toString());
    if (e->type() == QEvent::Leave) Panel1->setText(QStringLiteral(" "));
    return QDialog::eventFilter(o, e);
}

// accept(), reject() and closing the window all end here, so the flag is set however the box is
// left.
void Tinfo::done(int ergebnis)
{
    // Set before the base class ends a modal exec(), so the code that resumes after it already
    // finds the flag.
    model::pw.fadenkreuz_ungueltig = 1;
    QDialog::done(ergebnis);
}

} // namespace fenster
