// TFenster: the commands of the "&Makros" menu, the user menus with their
// macro entries, the macro editor window, and the hooks through which a macro
// run reaches the main window (its panel, its lock, the colour panels, the
// resume after input).

#include "mainwindow/fenster_makros.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QStatusBar>
#include <QToolButton>
#include <array>

#include "files/dateiwerte.h"
#include "macro/forms/makroeditor.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "mainwindow/befehlsbindung.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fenster_makroeingabe.h"
#include "mainwindow/fensteranschluesse.h"
#include "forms/panel_anschluesse.h"
#include "model/programmwerte.h"
#include "platform/anschluss.h"
#include "forms/dateidialog.h"
#include "platform/dateiname.h"
#include "platform/oberflaeche.h"
#include "platform/programmpfade.h"
#include "platform/system.h"

#include "macro/befehle_eingabe.h"
#include "macro/makrozeichnen.h"

using model::pw;

namespace fenster {

namespace {

constexpr int menuegrenze = 5, gruppengrenze = 50, eintragsgrenze = 50;

// The user menus (menueanzahl, makromenues, makrogruppen, makroeintraege,
// makrodateien); they live as long as the window.
class TMakromenues : public QObject {
public:
    explicit TMakromenues(QObject* eltern) : QObject(eltern) { setObjectName(QStringLiteral("Makromenues")); }
    int menueanzahl = 0;
    std::array<QMenu*, menuegrenze + 1> menues{};
    std::array<QAction*, menuegrenze + 1> entfernen{};
    std::array<bool, menuegrenze + 1> markiert{};
    std::array<QString, menuegrenze + 1> menuenamen{};
    struct Tgruppe {
        QMenu* menue = nullptr;
        QAction* hinzufuegen = nullptr;
        QStringList dateien; // one per macro entry
    };
    std::array<std::vector<Tgruppe>, menuegrenze + 1> gruppen{};
};

QString ordner_von(const QString& datei)
{
    QString o = QFileInfo(datei).absolutePath();
    if (!o.endsWith(QLatin1Char('/'))) o += QLatin1Char('/');
    return o;
}

QString makroordner()
{
    return makro::makrowerte.makroverzeichnis.isEmpty() ? platform::benutzermakroordner()
                                                        : makro::makrowerte.makroverzeichnis;
}

// The folder the settings keep ("PSQ") follows the macro folder.
void ordner_merken() { files::dateiwerte.makroquellordner = makro::makrowerte.makroverzeichnis; }

// While a run lasts: Escape in the main window or the editor stops it, and a
// click in the main window reaches only the cancel button, and no other key
// reaches it, so that no tool or shortcut works on the drawing between two
// keywords (the editor does not block the main window while it runs).
// Dialogs of the macro are windows of their own and keep their keys and clicks.
class TMakroabbruch : public QObject {
public:
    TMakroabbruch(TFenster* f, QToolButton* knopf) : QObject(f), fenster_(f), knopf_(knopf)
    {
        setObjectName(QStringLiteral("Makroabbruch"));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!makro::lauf_aktiv()) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || (w->window() != fenster_ && w->window() != editor())) return false;
        switch (e->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape || !knopf_->isEnabled())
                return w->window() == fenster_ && eingabe_schlucken(e);
            e->accept();
            if (e->type() == QEvent::KeyPress) makro::lauf_abbrechen();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return w->window() == fenster_ && w != knopf_;
        default: return false;
        }
    }

private:
    // An overriding accepted shortcut is no shortcut: the key is then eaten as a key.
    static bool eingabe_schlucken(QEvent* e)
    {
        e->accept();
        return true;
    }
    // Not built for this: a run without the editor has none to watch.
    QWidget* editor() const { return fenster_->findChild<TMakroeditor*>(QStringLiteral("Makroeditor")); }

    TFenster* fenster_;
    QToolButton* knopf_;
};

// The editor serves these hooks of a run: it is built when the first of them
// is called, and its own then take their place. With the window gone a hook
// does what it did before.
template <class R, class... A>
void ueber_editor(std::function<R(A...)>& hook, const QPointer<TFenster>& f)
{
    hook = [&hook, f, vorher = hook](A... a) -> R {
        // Both branches replace this closure: nothing of it is used after.
        std::function<R(A...)>* ziel = &hook;
        if (f)
            fenster::makroeditor(*f);
        else
            *ziel = vorher;
        return (*ziel)(a...);
    };
}

QIcon markierung(bool an)
{
    QPixmap p(an ? 12 : 1, an ? 12 : 1);
    p.fill(Qt::transparent);
    if (an) {
        QPainter m(&p);
        m.setPen(QPen(Qt::red, 2));
        m.drawLine(2, 2, 10, 10);
        m.drawLine(10, 2, 2, 10);
    }
    return QIcon(p);
}

} // namespace

Tmakromenueanschluesse& makromenueanschluesse()
{
    static Tmakromenueanschluesse a = [] {
        Tmakromenueanschluesse n;
        n.makrodatei_waehlen = [](const QString& ordner, const QString& vorschlag) {
            TOeffnendialog d(QApplication::activeWindow(), QStringLiteral("Makro einbinden"), QString(),
                             QStringLiteral("Makros (*.mak *.MAK)"));
            return platform::dialog_ausfuehren(d, vorschlag, ordner);
        };
        return n;
    }();
    return a;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("makromenue", makromenueanschluesse(), makrodatei_waehlen)

TMakroeditor* makroeditor(TFenster& f)
{
    if (auto* e = f.findChild<TMakroeditor*>(QStringLiteral("Makroeditor"))) return e;
    auto* e = new TMakroeditor(&f);
    QObject::connect(e, &QDialog::finished, &f, [] { ordner_merken(); });
    return e;
}

void makrodatei_ausfuehren(TFenster& f, const QString& datei, bool panel_zeigen)
{
    QString pfad = datei;
    // A bare name is the user's macro, else the one shipped with the program.
    if (QFileInfo(pfad).isRelative()) {
        pfad = platform::datei_in_anderer_schreibung(platform::benutzermakroordner() + datei);
        if (!QFileInfo::exists(pfad)) pfad = platform::programmordner() + datei;
    }
    if (panel_zeigen) makro::laufanschluesse().makropanel(true);
    makro::datei_ausfuehren(pfad);
    ordner_merken();
    // A run changes the drawing, the tool, the layers: the commands follow.
    f.zustand_anstossen();
}

namespace {

// ---- The macro menu's commands ----

void makro_waehlen_und_ausfuehren(TFenster& f)
{
    const QString datei = makromenueanschluesse().makrodatei_waehlen(makroordner(), QString());
    if (datei.isEmpty() || !QFileInfo::exists(datei)) return;
    makrodatei_ausfuehren(f, datei, false);
}

void autostartmakro_waehlen(TFenster& f)
{
    auto& w = makro::makrowerte;
    const QString gemerkt = w.makroverzeichnis;
    if (!pw.autostartmakro.isEmpty()) w.makroverzeichnis = ordner_von(pw.autostartmakro);
    const QString datei = makromenueanschluesse().makrodatei_waehlen(makroordner(), pw.autostartmakro);
    if (!datei.isEmpty() && QFileInfo::exists(datei)) {
        pw.autostartmakro = datei;
        f.aktion(QStringLiteral("Autostartmakroentfernen1"))->setEnabled(true);
    } else {
        pw.autostartmakro.clear();
    }
    w.makroverzeichnis = gemerkt;
}

void autostartmakro_entfernen(TFenster& f)
{
    if (platform::meldung(QStringLiteral("Soll das Autostartmakro entfernt werden?"), platform::Meldungsart::bestaetigung,
                          platform::Knoepfe::ja_nein) != platform::Antwort::ja)
        return;
    f.aktion(QStringLiteral("Autostartmakroentfernen1"))->setEnabled(false);
    pw.autostartmakro.clear();
}

// ---- The user menus M1..M5 ----

QString frage(const char* titel, const char* text)
{
    return panelanschluesse().texteingabe(QString::fromUtf8(titel), QString::fromUtf8(text), 255);
}

// A macro entry runs its file.
void eintrag_anlegen(TFenster& f, TMakromenues* menues, int k, int j, const QString& name, const QString& datei)
{
    auto& g = menues->gruppen[size_t(k)][size_t(j - 1)];
    if (g.dateien.isEmpty()) g.menue->addSeparator();
    g.dateien << datei;
    const int nr = int(g.dateien.size());
    QAction* e = g.menue->addAction(name);
    e->setObjectName(QStringLiteral("Makroeintrag_%1_%2_%3").arg(k).arg(j).arg(nr));
    QObject::connect(e, &QAction::triggered, &f, mit_hilfe(f, 19997, Thilfeart::menue, [&f, menues, k, j, nr] {
                         makrodatei_ausfuehren(f, menues->gruppen[size_t(k)][size_t(j - 1)].dateien[nr - 1], true);
                     }));
}

// "Makro hinzufügen..." of sub-menu j of menu k.
void makro_einbinden(TFenster& f, TMakromenues* menues, int k, int j)
{
    if (int(menues->gruppen[size_t(k)][size_t(j - 1)].dateien.size()) >= eintragsgrenze) return;
    const QString name = frage("Neues Makro einbinden", "Bitte geben Sie den Namen für das Makro ein");
    if (name.isEmpty()) return;
    const QString datei = makromenueanschluesse().makrodatei_waehlen(makroordner(), QString());
    if (datei.isEmpty() || !QFileInfo::exists(datei)) return;
    eintrag_anlegen(f, menues, k, j, name, datei);
}

void gruppe_anlegen(TFenster& f, TMakromenues* menues, int k)
{
    auto& gruppen = menues->gruppen[size_t(k)];
    if (int(gruppen.size()) >= gruppengrenze) return;
    const QString name = frage("Neues Untermenü erstellen", "Bitte geben Sie den Namen für das neue Untermenü ein");
    if (name.isEmpty()) return;
    QMenu* menue = menues->menues[size_t(k)];
    if (gruppen.empty()) menue->addSeparator()->setObjectName(QStringLiteral("Makrogruppe_%1_0").arg(k));
    const int j = int(gruppen.size()) + 1;
    QMenu* u = menue->addMenu(name);
    u->setObjectName(QStringLiteral("Makrogruppe_%1_%2").arg(k).arg(j));
    u->menuAction()->setObjectName(u->objectName());
    QAction* neu = u->addAction(QStringLiteral("Makro hinzufügen..."));
    neu->setObjectName(QStringLiteral("Makroeintrag_%1_%2_0").arg(k).arg(j));
    gruppen.push_back({u, neu, {}});
    QObject::connect(neu, &QAction::triggered, &f,
                     mit_hilfe(f, 19998, Thilfeart::menue, [&f, menues, k, j] { makro_einbinden(f, menues, k, j); }));
}

// "Dieses Menü entfernen": marks the menu for removal at the next start, or takes the mark back.
void menue_entfernen_umschalten(TMakromenues* menues, int k)
{
    QAction* item = menues->entfernen[size_t(k)];
    if (!menues->markiert[size_t(k)]) {
        platform::information(QStringLiteral("Dieses Menü ist zum Löschen markiert und wird beim "
                                             "nächsten Neustart entfernt."));
        menues->markiert[size_t(k)] = true;
        menues->menues[size_t(k)]->menuAction()->setIcon(markierung(true));
        item->setText(QStringLiteral("Dieses Menü nicht entfernen"));
    } else {
        menues->markiert[size_t(k)] = false;
        menues->menues[size_t(k)]->menuAction()->setIcon(markierung(false));
        item->setText(QStringLiteral("Dieses Menü entfernen"));
    }
}

void menue_anlegen(TFenster& f, TMakromenues* menues)
{
    if (menues->menueanzahl >= menuegrenze) return;
    const QString name = frage("Neues Menü für Makros erstellen", "Bitte geben Sie den Namen für das neue Menü ein");
    if (name.isEmpty()) return;
    const int n = ++menues->menueanzahl;
    menues->menuenamen[size_t(n)] = name;
    menues->menues[size_t(n)]->setTitle(name);
    menues->menues[size_t(n)]->menuAction()->setVisible(true);
    if (n == menuegrenze) f.aktion(QStringLiteral("NeuesMenerstellen1"))->setVisible(false);
}

// The window's user menus and the parts of the run display, found by name.
TMakromenues* makromenues(const TFenster& f)
{
    return static_cast<TMakromenues*>(f.findChild<QObject*>(QStringLiteral("Makromenues"), Qt::FindDirectChildrenOnly));
}

// "Makro läuft..." and its cancel button while a macro runs.
void makropanel_zeigen(QLabel* panel, QToolButton* abbruchknopf, QAction* abbrechen, QObject* abbruch, bool an)
{
    panel->setVisible(an);
    abbruchknopf->setVisible(an);
    abbrechen->setEnabled(true);
    // Put first again: the window's key preview would take Escape otherwise.
    if (an && qApp) {
        qApp->removeEventFilter(abbruch);
        qApp->installEventFilter(abbruch);
    }
}

// The hooks must not reach a window that is gone.
void laufanschluesse_loesen()
{
    auto& l = makro::laufanschluesse();
    l.makropanel = [](bool) {};
    l.ereignisse_verarbeiten = [] {};
    l.panelmodus = [](bool) {};
    l.sekundaerfarbe = [](TColor) {};
    l.knopffarbe = [] { return TColor(0xF0F0F0); };
}

} // namespace

} // namespace fenster

void TFenster::makroleisten_aufbauen()
{
    using namespace fenster;
    auto* menues = new TMakromenues(this);

    // "Makro läuft..." while a macro runs.
    auto* panel = new QLabel(QStringLiteral("Makro läuft..."), this);
    panel->setObjectName(QStringLiteral("Makropanel"));
    statusBar()->addPermanentWidget(panel);
    panel->setVisible(false);
    // Its cancel button beside it; a macro dialog disables it while it is shown.
    QAction* abbrechen =
        neue_aktion(nullptr, QStringLiteral("MakroAbbruchbutton"), QStringLiteral("Abbrechen"), QString(), true);
    abbrechen->setToolTip(QStringLiteral("Makro ausführung abbrechen"));
    auto* abbruchknopf = new QToolButton(this);
    abbruchknopf->setObjectName(QStringLiteral("MakroAbbruchknopf"));
    abbruchknopf->setDefaultAction(abbrechen);
    statusBar()->addPermanentWidget(abbruchknopf);
    abbruchknopf->setVisible(false);
    connect(abbrechen, &QAction::triggered, this, [] {
        // A run that waits for a point is not running: it ends at once.
        if (!makro::lauf_aktiv() && makro::makrowerte.makro_wartet == 1)
            wartendes_makro_beenden();
        else
            makro::lauf_abbrechen();
    });
    new TMakroabbruch(this, abbruchknopf);

    // ---- User menus M1..M5, hidden until made ----
    for (int k = 1; k <= menuegrenze; ++k) {
        QMenu* um = new QMenu(QStringLiteral("M%1").arg(k), this);
        um->setObjectName(QStringLiteral("M%1").arg(k) + QLatin1Char('1'));
        um->menuAction()->setObjectName(um->objectName());
        menuBar()->insertMenu(menue(QStringLiteral("Hilfe1"))->menuAction(), um);
        um->menuAction()->setVisible(false);
        menues_.insert(um->objectName(), um);
        menues->menues[size_t(k)] = um;
        menues->entfernen[size_t(k)] = neue_aktion(um, QStringLiteral("DiesesMenentfernen%1").arg(k),
                                                   QStringLiteral("Dieses Menü entfernen"), QString(), true);
        neue_aktion(um, QStringLiteral("NeueGruppeerstellen%1").arg(k), QStringLiteral("Neues Untermenü erstellen..."),
                    QString(), true);
    }
}

void TFenster::makro_anschluesse_einrichten()
{
    using namespace fenster;
    {
        auto& a = makro::laufanschluesse();
        const QPointer<TFenster> f(this);
        ueber_editor(a.quelltext, f);
        ueber_editor(a.alle_sichern, f);
        ueber_editor(a.editor_wegschieben, f);
        ueber_editor(a.editor_schliessen, f);
        ueber_editor(a.hervorhebung_anhalten, f);
        ueber_editor(a.fortsetzung_planen, f);
        ueber_editor(a.editor_zeigen, f);
        ueber_editor(a.statustext, f);
        ueber_editor(a.laufzeit, f);
        ueber_editor(a.debugzahlen, f);
    }
    auto* panel = findChild<QLabel*>(QStringLiteral("Makropanel"));
    auto* abbruchknopf = findChild<QToolButton*>(QStringLiteral("MakroAbbruchknopf"));
    QAction* abbrechen = aktion(QStringLiteral("MakroAbbruchbutton"));
    QObject* abbruch = findChild<QObject*>(QStringLiteral("Makroabbruch"), Qt::FindDirectChildrenOnly);
    auto& a = makro::laufanschluesse();
    a.makropanel = [=](bool an) { makropanel_zeigen(panel, abbruchknopf, abbrechen, abbruch, an); };
    a.ereignisse_verarbeiten = [] { QCoreApplication::processEvents(); };
    a.panelmodus = [this](bool an) { an ? panelmodusein() : panelmodusaus(); };
    a.sekundaerfarbe = [](TColor) { platform::oberflaeche().farbfelder_aktualisieren(); };
    a.knopffarbe = [this] { return platform::von_qcolor(palette().color(QPalette::Button)); };
    platform::oberflaeche().makro_fortsetzen = [] { makro::fortsetzen(); };
    makro::makroeingabeanschluesse().warten_beginnt = [this] {
        makro::warten_beginnt();
        // The answer is a click in the drawing: the window takes the input
        // back from the editor that has just gone (no window manager may do it).
        activateWindow();
    };
    connect(makromenues(*this), &QObject::destroyed, [] { laufanschluesse_loesen(); });
    fensteranschluesse().makro_starten = [this](const QString& datei) { makrodatei_ausfuehren(*this, datei, true); };
}

void TFenster::makroeinstellungen_uebernehmen()
{
    // Run once the settings are read: before, both would be the defaults,
    // and the default folder would go into the settings at the end.
    if (makro::makrowerte.makroverzeichnis.isEmpty())
        makro::makrowerte.makroverzeichnis = files::dateiwerte.makroquellordner;
    if (makro::makrowerte.makroverzeichnis.isEmpty())
        makro::makrowerte.makroverzeichnis = platform::benutzermakroordner();
    aktion(QStringLiteral("Autostartmakroentfernen1"))->setEnabled(!pw.autostartmakro.isEmpty());
}

void TFenster::makrobefehle_verbinden()
{
    using namespace fenster;
    // ---- The menu (built from the menu table) ----
    befehle_binden({
        {.name = "Editor1", .arbeit = [this] { nach_vorn(makroeditor(*this)); }},
        {.name = "Makroausfhren1", .hilfe = 19995, .arbeit = [this] { makro_waehlen_und_ausfuehren(*this); }},
        {.name = "AutostartMakros1", .hilfe = 19996, .arbeit = [this] { autostartmakro_waehlen(*this); }},
        {.name = "Autostartmakroentfernen1", .hilfe = 19993, .arbeit = [this] { autostartmakro_entfernen(*this); }},
    });

    // ---- User menus M1..M5 (makroleisten_aufbauen) ----
    TMakromenues* menues = makromenues(*this);
    std::vector<Tbefehl> zeilen;
    for (int k = 1; k <= menuegrenze; ++k) {
        zeilen.push_back({.name = QStringLiteral("NeueGruppeerstellen%1").arg(k), .hilfe = 19998,
                          .arbeit = [this, menues, k] { gruppe_anlegen(*this, menues, k); }});
        zeilen.push_back({.name = QStringLiteral("DiesesMenentfernen%1").arg(k), .hilfe = 19992,
                          .arbeit = [menues, k] { menue_entfernen_umschalten(menues, k); }});
    }
    zeilen.push_back(
        {.name = "NeuesMenerstellen1", .hilfe = 19998, .arbeit = [this, menues] { menue_anlegen(*this, menues); }});
    befehle_binden(zeilen);
}
