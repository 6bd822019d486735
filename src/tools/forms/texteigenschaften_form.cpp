/*
 * Runs a modal dialog that changes selected attributes of flow texts and leaves untouched ones
 * marked as unchanged. The shared state is e_, which pairs values with "changed" marks: the signal
 * handlers set the marks while the user works, and uebertragen() adds the typed values, checks
 * them and passes e_ on. uebertragen_ remembers that a transfer has taken place, which decides
 * both how the next one is announced and whether abbrechen() has a step to take back.
 */
#include "tools/forms/texteigenschaften_form.h"
#include "forms/fspin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/schriftfamilien.h"
#include "platform/zahleingabe.h"

namespace tools {

namespace {

// A typed height; an empty box holds none.
std::optional<double> zahl(const QString& t)
{
    // Blanks alone count as empty too. uebertragen() treats the missing value like one out of
    // range, so an emptied box never becomes a height of 0.
    if (t.trimmed().isEmpty()) return std::nullopt;
    return platform::zahl_lesen(t);
}

} // namespace

// Creates and presets all controls first and connects their signals last. The order matters:
// presets such as the line spacing of 100 also emit change signals, and with the handlers already
// connected they would mark attributes as changed that the user never touched.
TTextEigenschaften::TTextEigenschaften(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("TextEigenschaften"));
    setWindowTitle(QStringLiteral("Texteigenschaften"));
    auto* spalte = new QVBoxLayout(this);
    auto* raster = new QGridLayout;
    spalte->addLayout(raster);
    raster->addWidget(new QLabel(QStringLiteral("Schriftart:"), this), 0, 0);
    Fontlist = new QComboBox(this);
    Fontlist->setObjectName(QStringLiteral("Fontlist"));
    Fontlist->addItems(platform::schriftfamilien());
    // Filling an empty combo box selects its first entry; -1 takes that back, so no family appears
    // chosen until the user picks one.
    Fontlist->setCurrentIndex(-1);
    raster->addWidget(Fontlist, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Texthöhe:"), this), 1, 0);
    Texthoehe = new QComboBox(this);
    Texthoehe->setObjectName(QStringLiteral("Texthoehe"));
    Texthoehe->setEditable(true);
    Texthoehe->addItems({"1,8", "2,5", "3,5", "5", "7", "10", "14", "20"});
    Texthoehe->setCurrentIndex(-1);
    Texthoehe->setEditText(QString());
    raster->addWidget(Texthoehe, 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("mm"), this), 1, 2);

    auto* ausrichtung = new QHBoxLayout;
    auto ausrichtungsknopf = [&](const char* name, const QString& hinweis, const QString& text) {
        auto* k = new QToolButton(this);
        k->setObjectName(QString::fromLatin1(name));
        k->setToolTip(hinweis);
        k->setText(text);
        k->setCheckable(true);
        ausrichtung->addWidget(k);
        return k;
    };
    linksbuendig = ausrichtungsknopf("linksbuendig", QStringLiteral("Linksbündig"), QStringLiteral("≡◂"));
    zentriert = ausrichtungsknopf("zentriert", QStringLiteral("Zentriert"), QStringLiteral("≡"));
    rechtsbuendig = ausrichtungsknopf("rechtsbuendig", QStringLiteral("Rechtsbündig"), QStringLiteral("▸≡"));
    ausrichtung->addStretch();
    raster->addLayout(ausrichtung, 2, 1);

    auto box = [&](const char* name, const QString& text, int zeile, int sp) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QString::fromLatin1(name));
        raster->addWidget(c, zeile, sp);
        return c;
    };
    Fett = box("Fett", QStringLiteral("Fett"), 3, 0);
    Kursiv = box("Kursiv", QStringLiteral("Kursiv"), 3, 1);
    Unterstrichen = box("Unterstrichen", QStringLiteral("Unterstrichen"), 4, 0);
    Durchgestrichen = box("Durchgestrichen", QStringLiteral("Durchgestrichen"), 4, 1);
    Hochgestellt = box("Hochgestellt", QStringLiteral("Hochgestellt"), 5, 0);
    Tiefgestellt = box("Tiefgestellt", QStringLiteral("Tiefgestellt"), 5, 1);
    Hintergrund = box("Hintergrund", QStringLiteral("Gefüllter Hintergrund"), 6, 0);

    raster->addWidget(new QLabel(QStringLiteral("Zeilenabstand:"), this), 7, 0);
    SpinEdit1 = new fenster::TGanzzahlfeld(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setAccessibleName(QStringLiteral("Zeilenabstand"));
    SpinEdit1->setRange(1, 255);
    SpinEdit1->setValue(100);
    SpinEdit1->setSuffix(QStringLiteral(" %"));
    raster->addWidget(SpinEdit1, 7, 1);
    raster->addWidget(new QLabel(QStringLiteral("Drehwinkel:"), this), 8, 0);
    FSpinEdit1 = new fenster::TZahlfeld(this);
    FSpinEdit1->setObjectName(QStringLiteral("FSpinEdit1"));
    FSpinEdit1->setRange(-360, 360);
    FSpinEdit1->setEnabled(false); // nothing applies an angle to flow texts here
    raster->addWidget(FSpinEdit1, 8, 1);

    auto* knoepfe = new QHBoxLayout;
    spalte->addLayout(knoepfe);
    auto knopf = [&](const char* name, const QString& text) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        // Otherwise QDialog would let Enter in an input field press one of these buttons.
        k->setAutoDefault(false);
        knoepfe->addWidget(k);
        return k;
    };
    UebertragenBtn = knopf("UebertragenBtn", QStringLiteral("&Übertragen"));
    OKBtn = knopf("OKBtn", QStringLiteral("&OK"));
    AbbrechenBtn = knopf("AbbrechenBtn", QStringLiteral("A&bbrechen"));
    HilfeBtn = knopf("HilfeBtn", QStringLiteral("&Hilfe"));

    connect(Fontlist, &QComboBox::currentTextChanged, this, [this] { e_.schrift_geaendert = true; });
    connect(Texthoehe, &QComboBox::currentTextChanged, this, [this] { e_.hoehe_geaendert = true; });
    // The three buttons start unpressed, meaning no alignment chosen. From the first click on, the
    // handler keeps exactly one pressed: clicking a pressed button releases it, and setChecked()
    // presses it again. setChecked() emits no clicked signal, so the handler does not call itself.
    const std::pair<QToolButton*, uint8_t> ausr[] = {{linksbuendig, 0}, {zentriert, 1}, {rechtsbuendig, 2}};
    for (auto [k, a] : ausr)
        connect(k, &QToolButton::clicked, this, [this, a = a] {
            e_.ausrichtung = a;
            e_.ausrichtung_geaendert = true;
            linksbuendig->setChecked(a == 0);
            zentriert->setChecked(a == 1);
            rechtsbuendig->setChecked(a == 2);
        });
    // Two masks describe each style: stile_geaendert says that the box was touched, stile_an which
    // way it was left. Ticking Fett and clearing it again leaves its bit set in the first and
    // clear in the second, which means "switch bold off", not "leave bold alone".
    const std::pair<QCheckBox*, uint8_t> stile[] = {
        {Fett, model::stil_fett},           {Kursiv, model::stil_kursiv},
        {Unterstrichen, model::stil_unterstrichen}, {Durchgestrichen, model::stil_durchgestrichen},
        {Hintergrund, model::stil_hintergrund},     {Hochgestellt, model::stil_hochgestellt},
        {Tiefgestellt, model::stil_tiefgestellt}};
    for (auto [c, bit] : stile)
        connect(c, &QCheckBox::toggled, this, [this, c = c, bit = bit](bool an) {
            e_.stile_geaendert |= bit;
            e_.stile_an = uint8_t(an ? (e_.stile_an | bit) : (e_.stile_an & ~bit));
            // Raised and lowered exclude each other; the cleared box records its change.
            if (an && c == Hochgestellt) Tiefgestellt->setChecked(false);
            // Clearing the other box emits toggled again, so this handler runs nested for it with
            // an == false. That inner run records the cleared bit and ends there, since both
            // exclusions require an to be true.
            if (an && c == Tiefgestellt) Hochgestellt->setChecked(false);
        });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { e_.abstand_geaendert = true; });
    connect(UebertragenBtn, &QPushButton::clicked, this, [this] { uebertragen(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (fenster::zahlfelder_uebernehmen(this)) accept();
    });
    connect(AbbrechenBtn, &QPushButton::clicked, this, [this] { abbrechen(); });
    connect(HilfeBtn, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(543); });
}

// Returns false, with nothing handed over, when a number field or the height is not acceptable;
// the dialog then stays open for correction. It can be called repeatedly while the dialog is open.
bool TTextEigenschaften::uebertragen()
{
    if (!fenster::zahlfelder_uebernehmen(this)) return false;
    e_.schrift = Fontlist->currentText();
    // The height is checked only if it was edited, so the initially blank box does not block a
    // transfer of other attributes. Once edited it must hold a number: 0.5 and 100 pass, while 0.4
    // or a box emptied again brings the message.
    if (e_.hoehe_geaendert) {
        const std::optional<double> h = zahl(Texthoehe->currentText());
        if (!h || *h < 0.5 || *h > 100) {
            platform::fehlermeldung(QStringLiteral("Bitte eine Texthöhe von 0,5 bis 100 mm eingeben."));
            return false;
        }
        e_.hoehe = float(*h);
    }
    // An empty family name cannot be applied, so its mark is withdrawn and the font counts as
    // unchanged.
    if (e_.schrift_geaendert && e_.schrift.isEmpty()) e_.schrift_geaendert = false;
    e_.zeilenabstand = SpinEdit1->value();
    // The second argument is true for the first transfer only. abbrechen() relies on this pairing,
    // as it steps back once however many transfers were made.
    texteigenschaften_uebertragen(e_, !uebertragen_);
    uebertragen_ = true;
    return true;
}

void TTextEigenschaften::abbrechen()
{
    // Without a transfer there is nothing of this dialog to undo, and stepping back would take
    // away an earlier, unrelated change. Clearing the flag keeps a repeated call from stepping
    // back twice.
    if (uebertragen_) {
        model::schritt_zurueck();
        platform::oberflaeche().neu_zeichnen();
        uebertragen_ = false;
    }
    reject();
}

// Each call builds a new dialog, so values and marks from an earlier use do not carry over. exec()
// blocks until it closes, and the crosshair is marked invalid whichever way that happened.
void texteigenschaften_zeigen(QWidget* eltern)
{
    TTextEigenschaften d(eltern);
    d.exec();
    model::pw.fadenkreuz_ungueltig = 1;
}

} // namespace tools
