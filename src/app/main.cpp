// The program block: the application, the user-interface texts, the main
// window (whose creation handler prepares the program state), then the
// message loop. The loop ends when the main window has closed.

#include "files/zeichnungsdatei.h"
#include "mainwindow/fenster.h"
#include "mainwindow/oberflaeche_qt.h"
#include "platform/stringtabelle.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dralmin"));
    QApplication::setOrganizationName(QStringLiteral("Dralmin"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // German texts in Qt's own dialogs (file dialogs, colour dialogs).
    QTranslator qt_texte;
    if (qt_texte.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_texte);

    platform::systemtexte_laden();
    fenster::oberflaeche_grundlagen_einrichten();
    files::dateianschluesse_einrichten();

    TFenster fenster(QApplication::arguments().mid(1));
    if (fenster.felder.beendet) return fenster.felder.beendungscode;
    fenster.show();
    fenster.activateWindow();
    return QApplication::exec();
}
