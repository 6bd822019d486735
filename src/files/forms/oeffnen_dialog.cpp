/*
 * Adds a panel to a file dialog that shows a drawing's stored preview picture and, through a
 * button, a window with its stored project data. A selected or typed name ends in
 * auswahl_geaendert, which remembers the file, enables the button and shows the picture or a
 * substitute text. The button then reads the remembered file a second time, because the selection
 * step keeps only the picture. Each run starts with the panel reset.
 */
#include "files/forms/oeffnen_dialog.h"

#include "files/zeichnungsdatei.h"
#include "platform/oberflaeche.h"

#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int panelbreite = 200;
const QString kein_bild = QStringLiteral("Kein Vorschaubild");
const QString keine_informationen = QStringLiteral("Diese Datei enthält keine Zeichnungsinformationen!");
} // namespace

TOpenPLADialog::TOpenPLADialog(QWidget* eltern, const QString& titel, const QString& ordner, const QString& filter)
    : TOeffnendialog(eltern, titel, ordner, filter)
{
    setObjectName(QStringLiteral("OpenPLADialog1"));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PicturePanel"));
    // The extra 12 are the left and right margins of 6 set below, so the picture of 200 exactly
    // fills a panel of 212.
    panel->setFixedWidth(panelbreite + 12);
    auto* spalte = new QVBoxLayout(panel);
    spalte->setContentsMargins(6, 4, 6, 6);
    infoknopf_ = new QPushButton(QStringLiteral("Zeichnungsinformationen"), panel);
    infoknopf_->setObjectName(QStringLiteral("PrevievDataButton"));
    infoknopf_->setToolTip(QStringLiteral("Anzeige der Projektdaten"));
    infoknopf_->setEnabled(false);
    bildflaeche_ = new QLabel(panel);
    bildflaeche_->setObjectName(QStringLiteral("Vorschaubild"));
    bildflaeche_->setFixedSize(panelbreite, panelbreite);
    bildflaeche_->setAlignment(Qt::AlignCenter);
    bildflaeche_->setFrameShape(QFrame::StyledPanel);
    bildflaeche_->setWordWrap(true);
    spalte->addWidget(infoknopf_);
    spalte->addWidget(bildflaeche_);
    spalte->addStretch(1);
    // The counts are taken before the panel is added, so it gets a new column at the right and
    // spans the existing rows: in a grid of 4 rows and 3 columns it lands in column 3, rows 0 to
    // 3.
    if (auto* g = qobject_cast<QGridLayout*>(layout())) g->addWidget(panel, 0, g->columnCount(), g->rowCount(), 1);

    connect(this, &QFileDialog::currentChanged, this, &TOpenPLADialog::auswahl_geaendert);
    // A typed or chosen name shows its picture too.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, this,
                [this](const QString& t) { auswahl_geaendert(directory().absoluteFilePath(t)); });
    connect(infoknopf_, &QPushButton::clicked, this, &TOpenPLADialog::informationen_zeigen);
}

bool TOpenPLADialog::ausfuehren()
{
    // The same dialog object can run again, so the picture, file and button state of the previous
    // run must go first.
    bildflaeche_->clear();
    aktuelle_datei_.clear();
    infoknopf_->setEnabled(false);
    return exec() == QDialog::Accepted && !selectedFiles().isEmpty();
}

bool TOpenPLADialog::vorschau_laden(const QString& datei, QImage& bild)
{
    // Emptied first so that the early returns never leave the caller with the picture of another
    // file.
    bild = QImage();
    const QFileInfo info(datei);
    if (!info.isFile()) return false;
    const QString e = info.suffix().toUpper();
    if (e != QLatin1String("DRZ") && e != QLatin1String("PLA") && e != QLatin1String("ZEI") &&
        e != QLatin1String("BAK"))
        return false;
    QStringList werte;
    if (!files::zeichnungsdatei_vorschau_lesen(datei, bild, werte)) return false;
    // A drawing that can be read but holds no picture also counts as having no preview.
    return !bild.isNull();
}

QStringList TOpenPLADialog::informationszeilen(const QStringList& werte)
{
    // Position is the only link between a label and its value, so this order must match the stored
    // values; "Adresse 1", for instance, stands at 2, 12 and 21 for different entries.
    static const char* const beschriftungen[35] = {
        "Name des Auftraggebers", "Anrede", "Adresse 1", "Adresse 2", "Adresse 3", "Zusatz 1", "Zusatz 2",
        "Zusatz 3", "Bemerkung", "Name des Projektes", "Datum", "Dateiname bei der Erstellung", "Adresse 1",
        "Adresse 2", "Adresse 3", "Zusatz 1", "Zusatz 2", "Zusatz 3", "Bemerkungen", "Name des Zeichners", "Anrede",
        "Adresse 1", "Adresse 2", "Adresse 3", "Zusatz 1", "Zusatz 2", "Zusatz 3", "Bemerkungen",
        "Aktueller Dateiname", "Ebene", "Maßstab", "FreiText", "QD+ Version", "Letzte Änderung von Benutzer",
        "Letzte Änderung am"};
    QStringList zeilen;
    for (int i = 0; i < 35 && i < werte.size(); ++i) {
        const QString& w = werte[i];
        // The values "A", "", "$B" give the single line "Name des Auftraggebers: A"; the index
        // still advances over skipped values, so later labels stay aligned.
        if (w.isEmpty() || w.startsWith(QLatin1Char('$'))) continue;
        zeilen << QString::fromUtf8(beschriftungen[i]) + QStringLiteral(": ") + w;
    }
    return zeilen;
}

void TOpenPLADialog::auswahl_geaendert(const QString& datei)
{
    // A folder or nothing leaves the panel as it was.
    if (!QFileInfo(datei).isFile()) return;
    // Remembered before the preview is tried, so the information button also works for a file
    // without a picture.
    aktuelle_datei_ = datei;
    infoknopf_->setEnabled(true);
    QImage bild;
    if (vorschau_laden(datei, bild)) {
        // The picture is stretched to the square label whatever its proportions.
        bildflaeche_->setPixmap(QPixmap::fromImage(bild).scaled(bildflaeche_->size(), Qt::IgnoreAspectRatio,
                                                                 Qt::FastTransformation));
    } else {
        bildflaeche_->clear();
        bildflaeche_->setText(kein_bild);
    }
}

void TOpenPLADialog::informationen_zeigen()
{
    // The file may have been deleted or renamed since it was selected.
    if (!QFileInfo(aktuelle_datei_).isFile()) return;
    QImage bild;
    QStringList werte;
    const bool zeichnung = files::zeichnungsdatei_vorschau_lesen(aktuelle_datei_, bild, werte);
    const QStringList zeilen = zeichnung ? informationszeilen(werte) : QStringList();
    if (zeilen.isEmpty()) {
        platform::meldung(keine_informationen, platform::Meldungsart::information);
        return;
    }
    QDialog fenster(this, Qt::Tool);
    fenster.setObjectName(QStringLiteral("PreviewForm"));
    fenster.setWindowTitle(QStringLiteral("Zeichnungsinformationen"));
    fenster.resize(400, 240);
    auto* l = new QVBoxLayout(&fenster);
    l->setContentsMargins(0, 0, 0, 0);
    auto* memo = new QPlainTextEdit(&fenster);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(zeilen.join(QLatin1Char('\n')));
    l->addWidget(memo);
    fenster.exec(); // Escape closes it
}
