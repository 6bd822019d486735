#pragma once
// Where the file dialogs of the program start. Every open, save and folder
// dialog takes its folder from here and reports the file or folder the user
// chose, so that the next dialog starts where the user last was, and the
// first one in the documents folder, never in the program's working folder.

#include <QFileDialog>
#include <QString>

namespace platform {

// The user's documents folder; the home folder when it does not exist.
QString dokumentenordner();
// The folder a dialog starts in: `eigener` (the dialog's own folder, such as
// a library or the drawing folder of the settings) when it exists, else the
// folder last used in a file dialog, else the documents folder.
QString startordner(const QString& eigener = QString());
// A proposal for a dialog: a path into an existing folder stays as it is, a
// bare name (or a path into a missing folder) goes into the start folder,
// nothing gives the start folder itself.
QString startpfad(const QString& vorschlag, const QString& eigener = QString());
// Remembers the folder of a chosen file, or a chosen folder; empty does nothing.
void ordner_merken(const QString& gewaehlt);

// Points a prepared dialog at the proposal (folder and selected file name).
void dialog_einrichten(QFileDialog& d, const QString& vorschlag, const QString& eigener = QString());
// Sets the dialog up, runs it and remembers the folder; the first chosen
// path, empty when it was cancelled.
QString dialog_ausfuehren(QFileDialog& d, const QString& vorschlag, const QString& eigener = QString());

} // namespace platform

// A dialog that opens an existing file (Qt's own dialog, not the desktop's).
// A typed name that does not exist takes the one file of its folder whose
// name differs from it only in letter case (platform::datei_in_anderer_schreibung);
// otherwise the dialog's "not found" stands.
class TOeffnendialog : public QFileDialog {
public:
    TOeffnendialog(QWidget* eltern, const QString& titel, const QString& ordner, const QString& filter);
    void accept() override;
};
