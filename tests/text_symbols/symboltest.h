/*
 * Gives every test a fresh drawing and a folder of its own, so that neither stored objects nor INI
 * files carry over. The file helpers go through the disk on each call and thus see what the code
 * under test really wrote. The group helpers set the name in pw, insert the element and then stamp
 * it, because the insertion position names the newest element only until the next insertion.
 */
#pragma once
// Fixture for symbol attributes and bills of materials: a private
// symbol-information folder, an empty store, and helpers that write INI
// files and insert named groups as the symbol reader does.

#include <QDir>
#include <QFile>

#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/inidatei.h"
#include "testumgebung.h"
#include "text_symbols/symbolinfo.h"

class Symboltest : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        model::pw.aktuelle_ebene = 1;
        model::pw.aktuelle_unterebene = 1;
        QDir().mkpath(infoordner());
        symbole::symbolinfo_ordner_einrichten(infoordner(), QString());
    }
    QString infoordner() const { return pfad(QStringLiteral("Symbolinformationen/")); }
    QString infodatei(const QString& name) const { return infoordner() + name; }

    // Writes an INI file into the folder: section, then key=value pairs.
    void ini(const QString& name, const QString& abschnitt, const QStringList& paare) const
    {
        platform::TIniDatei d(infodatei(name));
        for (const QString& p : paare) {
            // The split is at the first '=', so a value may contain further ones.
            const qsizetype gl = p.indexOf(QLatin1Char('='));
            d.schreiben_text(abschnitt, p.left(gl), p.mid(gl + 1));
        }
    }
    // The default value tells a missing key from one that is present but empty.
    QString lesen(const QString& name, const QString& abschnitt, const QString& schluessel,
                  const QString& vorgabe = QStringLiteral("<fehlt>")) const
    {
        return platform::TIniDatei(infodatei(name)).lesen_text(abschnitt, schluessel, vorgabe);
    }
    // Raw bytes for exact comparison; a file that cannot be opened gives an empty array.
    QByteArray roh(const QString& name) const
    {
        QFile f(infodatei(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void maskenliste(const QStringList& masken) const
    {
        // The list is stored as a count followed by keys numbered from 1.
        QStringList paare{QStringLiteral("Anzahl=") + QString::number(masken.size())};
        for (int i = 0; i < masken.size(); ++i) paare << QString::number(i + 1) + QLatin1Char('=') + masken[i];
        ini(QStringLiteral("Mask_List.ini"), QStringLiteral("Eingabemasken"), paare);
    }

    // A named group with one line inside, as one undo step; returns its begin.
    static int32_t gruppe(const QString& name, bool neuer_schritt = true)
    {
        // Without a new step the group joins the current one and is undone together with it.
        if (neuer_schritt) model::schritt_beginnen();
        model::pw.gruppenname = name;
        model::gruppenanfang_hinzufuegen();
        stempeln();
        // Taken now, because the line and the group end move the insertion position on.
        const int32_t anfang = model::pw.einfuegeposition;
        model::linie_hinzufuegen(0, 0, 0, 10, 10);
        stempeln();
        model::gruppenende_hinzufuegen();
        stempeln();
        return anfang;
    }
    static void gruppe_oeffnen(const QString& name)
    {
        model::pw.gruppenname = name;
        model::gruppenanfang_hinzufuegen();
        stempeln();
    }
    static void gruppe_schliessen()
    {
        model::gruppenende_hinzufuegen();
        stempeln();
    }
    static void stempeln()
    {
        // Marks the newest element as belonging to the current undo step.
        model::undoschritt_setzen(model::pw.einfuegeposition, model::pw.undoschritt);
        model::undotausch_setzen(model::pw.einfuegeposition, 0);
    }
};
