/*
 * Finds the folder or path a file dialog opens with and keeps the last used folder in one shared
 * record. dialog_ausfuehren runs the whole cycle: dialog_einrichten gets its path from startpfad,
 * which falls back on startordner, and an accepted choice goes to ordner_merken for later calls.
 * The remembered folder is tested when stored and again when used, so one deleted in between is
 * passed over. TOeffnendialog uses none of this state; it corrects a typed name before Qt's own
 * accept runs.
 */
#include "forms/dateidialog.h"

#include "platform/dateiname.h"
#include "platform/zustand.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

namespace platform {

namespace {

struct Tdialogordner {
    QString zuletzt;
};
Tdialogordner dialogordner;

bool vorhanden(const QString& ordner) { return !ordner.isEmpty() && QFileInfo(ordner).isDir(); }

} // namespace

DRALMIN_ZUSTAND_REGISTRIEREN(dialogordner)

QString dokumentenordner()
{
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return vorhanden(d) ? d : QDir::homePath();
}

QString startordner(const QString& eigener)
{
    // A relative folder would resolve against the working folder.
    if (vorhanden(eigener) && QFileInfo(eigener).isAbsolute()) return QFileInfo(eigener).absoluteFilePath();
    if (vorhanden(dialogordner.zuletzt)) return dialogordner.zuletzt;
    return dokumentenordner();
}

QString startpfad(const QString& vorschlag, const QString& eigener)
{
    if (vorschlag.isEmpty()) return startordner(eigener);
    const QFileInfo i(vorschlag);
    // The file itself may be missing: with /a present, /a/neu.txt stays as it is. Without /a only
    // neu.txt is kept, and a relative sub/neu.txt loses sub too.
    if (i.isAbsolute() && (i.isDir() || vorhanden(i.absolutePath()))) return vorschlag;
    const QString name = i.fileName();
    return name.isEmpty() ? startordner(eigener) : QDir(startordner(eigener)).filePath(name);
}

void ordner_merken(const QString& gewaehlt)
{
    if (gewaehlt.isEmpty()) return;
    const QFileInfo i(gewaehlt);
    // Stored as an absolute path, because startordner returns it without testing for that.
    const QString ordner = i.isDir() ? i.absoluteFilePath() : i.absolutePath();
    if (vorhanden(ordner)) dialogordner.zuletzt = ordner;
}

void dialog_einrichten(QFileDialog& d, const QString& vorschlag, const QString& eigener)
{
    const QString p = startpfad(vorschlag, eigener);
    const QFileInfo i(p);
    if (i.isDir()) {
        d.setDirectory(p);
        return;
    }
    d.setDirectory(i.absolutePath());
    d.selectFile(i.fileName());
}

QString dialog_ausfuehren(QFileDialog& d, const QString& vorschlag, const QString& eigener)
{
    dialog_einrichten(d, vorschlag, eigener);
    // Cancelling returns before ordner_merken, so the remembered folder stays unchanged.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
    const QString gewaehlt = d.selectedFiles().constFirst();
    ordner_merken(gewaehlt);
    return gewaehlt;
}

} // namespace platform

TOeffnendialog::TOeffnendialog(QWidget* eltern, const QString& titel, const QString& ordner, const QString& filter)
    : QFileDialog(eltern, titel, ordner, filter)
{
    // accept() looks up the fileNameEdit child, which only Qt's widget dialog has.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
}

void TOeffnendialog::accept()
{
    const QStringList gewaehlt = selectedFiles();
    if (gewaehlt.size() == 1 && !QFileInfo::exists(gewaehlt.constFirst())) {
        const QString datei = platform::datei_in_anderer_schreibung(gewaehlt.constFirst());
        if (datei != gewaehlt.constFirst()) {
            // The dialog reads the name field, which selectFile leaves alone while it has the focus.
            selectFile(datei);
            if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QFileInfo(datei).fileName());
        }
    }
    // Reads the selection again, so the corrected name must be in place by now.
    QFileDialog::accept();
}
