/*
 * Finds out the printer's paper size and printable area in millimetres and derives the print
 * margins of the current sheet from them. The printer is asked through a replaceable function, and
 * its latest answer is kept in the registry together with printer name and orientation.
 * gemerkte_druckerseite reads that answer back without asking the printer. druckerseite_einrichten
 * turns a page into margins and may set the sheet size itself when the sheet follows the printer.
 */
#include "mainwindow/druckerseite.h"

#include "input/fensterwerte.h"
#include "model/programmwerte.h"
#include "platform/registry.h"
#include "platform/zahlen.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace fenster {

using model::pw;

namespace {

// The kept page: section and value names of the registry.
const QString reg_druckerseite = QStringLiteral("Druckerseite");
const QString reg_drucker = QStringLiteral("Drucker");
const QString reg_ausrichtung = QStringLiteral("Ausrichtung");
const QString reg_seite = QStringLiteral("Seite");
const QString kein_drucker = QStringLiteral("keiner");

QString ausrichtung(bool quer) { return quer ? QStringLiteral("quer") : QStringLiteral("hoch"); }

// Three forms: the word for no printer, six numbers such as "210 297 200 287 5 5", or an empty
// text when the query failed. gemerkte_druckerseite relies on this order and on the single blanks.
QString seitentext(const Tdruckerantwort& a)
{
    if (a.art == Tdruckerantwort::Art::kein_drucker) return kein_drucker;
    if (a.art != Tdruckerantwort::Art::seite) return QString();
    const Tdruckerseite& s = a.seite;
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(s.papierbreite)
        .arg(s.papierhoehe)
        .arg(s.druckbreite)
        .arg(s.druckhoehe)
        .arg(s.versatz_x)
        .arg(s.versatz_y);
}

void antwort_merken(const QString& drucker, bool quer, const Tdruckerantwort& a)
{
    const QString seite = seitentext(a);
    // Written only when it changed: the registry file is rewritten as a whole.
    if (platform::registry_lesen(reg_druckerseite, reg_drucker, QString()) == drucker &&
        platform::registry_lesen(reg_druckerseite, reg_ausrichtung, QString()) == ausrichtung(quer) &&
        platform::registry_lesen(reg_druckerseite, reg_seite, QString()) == seite)
        return;
    platform::registry_schreiben(reg_druckerseite, reg_drucker, drucker);
    platform::registry_schreiben(reg_druckerseite, reg_ausrichtung, ausrichtung(quer));
    platform::registry_schreiben(reg_druckerseite, reg_seite, seite);
}

Tdruckerantwort drucker_fragen(const QString& name, bool quer)
{
    Tdruckerantwort a;
    // Asking for the default printer is slow: once, and only when needed.
    QPrinterInfo info;
    if (!name.isEmpty()) info = QPrinterInfo::printerInfo(name);
    // An empty or unknown name falls back to the default printer.
    if (info.isNull()) info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        a.art = Tdruckerantwort::Art::kein_drucker;
        return a;
    }
    QPrinter drucker(info, QPrinter::HighResolution);
    // Must come before the layout is read, as the orientation decides which side is the width.
    drucker.setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
    const int dpi = drucker.resolution();
    // Without a usable resolution the pixels cannot be converted, and the answer is returned
    // without a page.
    if (dpi <= 0) return a;
    const QPageLayout l = drucker.pageLayout();
    const QRect voll = l.fullRectPixels(dpi);
    const QRect druck = l.paintRectPixels(dpi);
    // At 600 dpi a millimetre has about 23.6 pixels, so 4960 pixels give 210 mm.
    auto mm = [dpi](int pixel) { return platform::runden(pixel / (dpi / 25.4)); };
    Tdruckerseite& s = a.seite;
    s.papierbreite = mm(voll.width());
    s.papierhoehe = mm(voll.height());
    s.druckbreite = mm(druck.width());
    s.druckhoehe = mm(druck.height());
    // Left and top of the printable area are its distance from the paper's edge.
    s.versatz_x = mm(druck.left());
    s.versatz_y = mm(druck.top());
    a.art = Tdruckerantwort::Art::seite;
    return a;
}

Tdruckerabfrage& abfrage()
{
    static Tdruckerabfrage f = drucker_fragen;
    return f;
}

} // namespace

// An empty function brings the real query back.
void druckerabfrage_ersetzen(Tdruckerabfrage f) { abfrage() = f ? std::move(f) : Tdruckerabfrage(drucker_fragen); }

std::optional<Tdruckerseite> druckerseite_lesen()
{
    // Landscape only if the sheet is wider than high; a square one counts as portrait.
    const bool quer = pw.blatthoehe < pw.blattbreite;
    const Tdruckerantwort a = abfrage()(pw.aktiver_drucker, quer);
    // Kept under the name that was asked for, even if the default printer answered. Failed queries
    // are kept too and replace an older page.
    antwort_merken(pw.aktiver_drucker, quer, a);
    if (a.art != Tdruckerantwort::Art::seite) return std::nullopt;
    return a.seite;
}

// The outer optional is empty when nothing usable is kept for this printer and orientation, so the
// printer has to be asked. An inner empty one is a kept answer: there is no printer.
std::optional<std::optional<Tdruckerseite>> gemerkte_druckerseite(const QString& drucker, bool quer)
{
    if (platform::registry_lesen(reg_druckerseite, reg_drucker, QString()) != drucker ||
        platform::registry_lesen(reg_druckerseite, reg_ausrichtung, QString()) != ausrichtung(quer))
        return std::nullopt;
    const QString text = platform::registry_lesen(reg_druckerseite, reg_seite, QString());
    if (text == kein_drucker) return std::optional<Tdruckerseite>();
    const QStringList teile = text.split(QLatin1Char(' '));
    // The empty text of a failed query ends here as well, since it splits into a single part.
    if (teile.size() != 6) return std::nullopt;
    int werte[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        werte[i] = teile[i].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    return std::optional<Tdruckerseite>(Tdruckerseite{werte[0], werte[1], werte[2], werte[3], werte[4], werte[5]});
}

void druckerseite_einrichten(const std::optional<Tdruckerseite>& seite)
{
    // Zero first, so the early returns below leave the sheet without margins.
    fensterwerte.druckrand_oben = fensterwerte.druckrand_unten = fensterwerte.druckrand_links = fensterwerte.druckrand_rechts = 0;
    if (!seite) {
        // With no page known, 10 mm are assumed on each side.
        fensterwerte.druckrand_oben = fensterwerte.druckrand_unten = fensterwerte.druckrand_links = fensterwerte.druckrand_rechts = 10;
        return;
    }
    const Tdruckerseite& s = *seite;
    if (fensterwerte.blatt_vom_drucker == 1) {
        // The sheet is made 2 mm smaller than the printable area: 200 mm of print width give a
        // sheet of 198 mm. The comparison further down recognises this size and leaves the margins
        // at zero.
        pw.blattbreite = s.druckbreite - 2;
        pw.blatthoehe = s.druckhoehe - 2;
    }
    // A sheet larger than the paper gets no margins, and druckraender_fehlen keeps its value.
    if (s.papierbreite < pw.blattbreite || s.papierhoehe < pw.blatthoehe) return;
    if (s.druckbreite == pw.blattbreite + 2 && s.druckhoehe == pw.blatthoehe + 2) return;
    fensterwerte.druckraender_fehlen = 0;
    if (s.druckbreite < pw.blattbreite) {
        fensterwerte.druckrand_links = s.versatz_x;
        // The rest goes to the far side: a 210 mm sheet with 200 mm of print width and an offset
        // of 5 has 5 mm left and 210 - 200 - 5 = 5 mm right.
        fensterwerte.druckrand_rechts = pw.blattbreite - s.druckbreite - fensterwerte.druckrand_links;
    } else {
        // The printable area covers the sheet in this direction, so its two margins stay zero and
        // the flag records it. One such direction is enough to set it.
        fensterwerte.druckraender_fehlen = 1;
    }
    if (s.druckhoehe < pw.blatthoehe) {
        fensterwerte.druckrand_oben = s.versatz_y;
        fensterwerte.druckrand_unten = pw.blatthoehe - s.druckhoehe - fensterwerte.druckrand_oben;
    } else {
        fensterwerte.druckraender_fehlen = 1;
    }
}

void druckerseite_einrichten() { druckerseite_einrichten(druckerseite_lesen()); }

// The reverse of the size rule above: the sheet counts as following the printer when both sides
// are exactly 2 mm below the printable area. Without a page the flag stays as it was.
void blatt_vom_drucker_pruefen(const std::optional<Tdruckerseite>& seite)
{
    if (!seite) return;
    fensterwerte.blatt_vom_drucker =
        (pw.blattbreite == seite->druckbreite - 2 && pw.blatthoehe == seite->druckhoehe - 2) ? 1 : 0;
}

} // namespace fenster
