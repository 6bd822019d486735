#include "mainwindow/druckerseite.h"

#include "mainwindow/fensterwerte.h"
#include "model/programmwerte.h"
#include "platform/zahlen.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace fenster {

using model::pw;

std::optional<Tdruckerseite> druckerseite_lesen()
{
    // Asking for the default printer is slow: once, and only when needed.
    QPrinterInfo info;
    if (!pw.aktiver_drucker.isEmpty()) info = QPrinterInfo::printerInfo(pw.aktiver_drucker);
    if (info.isNull()) info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return std::nullopt;
    QPrinter drucker(info, QPrinter::HighResolution);
    drucker.setPageOrientation(pw.blatthoehe < pw.blattbreite ? QPageLayout::Landscape : QPageLayout::Portrait);
    const int dpi = drucker.resolution();
    if (dpi <= 0) return std::nullopt;
    const QPageLayout l = drucker.pageLayout();
    const QRect voll = l.fullRectPixels(dpi);
    const QRect druck = l.paintRectPixels(dpi);
    auto mm = [dpi](int pixel) { return platform::runden(pixel / (dpi / 25.4)); };
    Tdruckerseite s;
    s.papierbreite = mm(voll.width());
    s.papierhoehe = mm(voll.height());
    s.druckbreite = mm(druck.width());
    s.druckhoehe = mm(druck.height());
    s.versatz_x = mm(druck.left());
    s.versatz_y = mm(druck.top());
    return s;
}

void druckerseite_einrichten(const std::optional<Tdruckerseite>& seite)
{
    fensterwerte.druckrand_oben = fensterwerte.druckrand_unten = fensterwerte.druckrand_links = fensterwerte.druckrand_rechts = 0;
    if (!seite) {
        fensterwerte.druckrand_oben = fensterwerte.druckrand_unten = fensterwerte.druckrand_links = fensterwerte.druckrand_rechts = 10;
        return;
    }
    const Tdruckerseite& s = *seite;
    if (fensterwerte.blatt_vom_drucker == 1) {
        pw.blattbreite = s.druckbreite - 2;
        pw.blatthoehe = s.druckhoehe - 2;
    }
    if (s.papierbreite < pw.blattbreite || s.papierhoehe < pw.blatthoehe) return;
    if (s.druckbreite == pw.blattbreite + 2 && s.druckhoehe == pw.blatthoehe + 2) return;
    fensterwerte.druckraender_fehlen = 0;
    if (s.druckbreite < pw.blattbreite) {
        fensterwerte.druckrand_links = s.versatz_x;
        fensterwerte.druckrand_rechts = pw.blattbreite - s.druckbreite - fensterwerte.druckrand_links;
    } else {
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

void blatt_vom_drucker_pruefen(const std::optional<Tdruckerseite>& seite)
{
    if (!seite) return;
    fensterwerte.blatt_vom_drucker =
        (pw.blattbreite == seite->druckbreite - 2 && pw.blatthoehe == seite->druckhoehe - 2) ? 1 : 0;
}

} // namespace fenster
