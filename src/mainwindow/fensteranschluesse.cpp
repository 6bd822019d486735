#include "mainwindow/fensteranschluesse.h"

#include "platform/zustand.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QProcess>

namespace fenster {

namespace {
Tfensteranschluesse standard()
{
    Tfensteranschluesse a;
    a.beenden = [](int code) {
        // The loop may not run yet (first activation inside show()): quit once it does.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
                                  Qt::QueuedConnection);
    };
    a.neustart = [] {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("RESET")});
    };
    a.speicherdialog = [](const QString& titel, const QString& vorschlag) {
        QFileDialog d(nullptr, titel, vorschlag, QStringLiteral("Dralmin Zeichnung (*.drz)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::AnyFile);
        if (!vorschlag.isEmpty()) d.selectFile(vorschlag);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
        return d.selectedFiles().first();
    };
    a.clr = [] {};
    a.ebenenmanager_platzierung = [] { return std::optional<Tfensterplatzierung>(); };
    a.makro_starten = [](const QString&) {};
    a.vor_stufe = [](int) {};
    return a;
}
Tfensteranschluesse tabelle = standard();
[[maybe_unused]] const bool registriert = platform::zustand_registrieren([] { tabelle = standard(); });
} // namespace

Tfensteranschluesse& fensteranschluesse() { return tabelle; }

} // namespace fenster
