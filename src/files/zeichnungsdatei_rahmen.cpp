// The frame of the drawing readers: state saved, the read run, the state put
// back when the file turns out broken.

#include "files/zeichnungsdatei_rahmen.h"

#include <memory>

#include "files/dateiwerte.h"
#include "files/zeichnungsdatei.h"
#include "files/zeichnungsdatei_intern.h"
#include "files/zeichnungsdatei_strom.h"
#include "model/lesewachstum.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/projektdaten.h"
#include "model/raumindex.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/zustand.h"

namespace files::intern {

using model::pw;

namespace {

// An emptied store kept for the next read, so that a refused file costs no
// new tables (reading a drawing starts from an empty store).
struct Tlesezustand {
    std::unique_ptr<model::Tobjektspeicher> reserve;
};
Tlesezustand lesezustand;
DRALMIN_ZUSTAND_REGISTRIEREN(lesezustand)

// Everything a read may change, to put back when the file is broken.
// Reading a new drawing moves the old store aside and starts from an empty
// one; merging needs a copy, since the read adds to the store in place.
struct Tsicherung {
    model::Tprogrammwerte werte;
    model::Tmodellwerte modellwerte_vorher;
    Tdateiwerte dateiwerte_vorher; // the line-pattern names the reader sets
    std::unique_ptr<model::Tobjektspeicher> speicher;
    model::Tprojektdaten projekt;
    bool zuladen;

    // The shared point buffers are scratch space, not drawing: they are not
    // copied (they are large) and keep what the read left in them.
    struct Tpuffer_beiseite {
        model::Tpuffer<double> px, py, zx, zy;
        Tpuffer_beiseite()
            : px(std::move(pw.polygonpunkte_x)), py(std::move(pw.polygonpunkte_y)), zx(std::move(pw.zweitpunkte_x)),
              zy(std::move(pw.zweitpunkte_y))
        {
        }
        void zurueck()
        {
            pw.polygonpunkte_x = std::move(px);
            pw.polygonpunkte_y = std::move(py);
            pw.zweitpunkte_x = std::move(zx);
            pw.zweitpunkte_y = std::move(zy);
        }
    };
    static model::Tprogrammwerte werte_ohne_puffer()
    {
        Tpuffer_beiseite b;
        model::Tprogrammwerte w = pw;
        b.zurueck();
        return w;
    }

    explicit Tsicherung(bool zu)
        : werte(werte_ohne_puffer()), modellwerte_vorher(model::modellwerte), dateiwerte_vorher(dateiwerte),
          projekt(model::projektdaten), zuladen(zu)
    {
        if (zuladen) {
            speicher = std::make_unique<model::Tobjektspeicher>(model::objektspeicher_kopie(model::speicher));
        } else {
            auto& r = lesezustand.reserve;
            speicher = std::make_unique<model::Tobjektspeicher>(std::move(model::speicher));
            if (r)
                model::speicher = std::move(*r);
            else
                model::speicher = model::Tobjektspeicher{};
            r.reset();
            model::speicher.wachstumsgrenze = speicher->wachstumsgrenze;
        }
        model::raumindex_verwerfen();
    }
    void zurueckspielen()
    {
        if (!zuladen) {
            // The store read into is emptied and kept for the next read.
            model::objektspeicher_leeren();
            lesezustand.reserve = std::make_unique<model::Tobjektspeicher>(std::move(model::speicher));
        }
        Tpuffer_beiseite b;
        pw = std::move(werte);
        b.zurueck();
        model::modellwerte = std::move(modellwerte_vorher);
        dateiwerte = std::move(dateiwerte_vorher);
        model::speicher = std::move(*speicher);
        model::raumindex_verwerfen();
        model::projektdaten = std::move(projekt);
    }
    // After a read: the old drawing's store is emptied and kept for the next read.
    void verwerfen()
    {
        if (zuladen || lesezustand.reserve) return;
        std::swap(model::speicher, *speicher);
        const int32_t anzahl = pw.objektanzahl, einfuege = pw.einfuegeposition;
        const uint8_t auswahl = pw.auswahl_vorhanden;
        pw.objektanzahl = werte.objektanzahl;
        model::objektspeicher_leeren();
        pw.objektanzahl = anzahl;
        pw.einfuegeposition = einfuege;
        pw.auswahl_vorhanden = auswahl;
        std::swap(model::speicher, *speicher);
        lesezustand.reserve = std::move(speicher);
    }
};

} // namespace

bool im_leserahmen(bool zuladen, const std::function<void()>& lesen, const std::function<bool()>& signatur_unbekannt)
{
    auto& o = platform::oberflaeche();
    pw.ladefehler = 0;
    pw.fehler_gemeldet = 0;
    // Only Escape pressed during the read stops it: one that ended a tool
    // before must not throw the file away unread.
    (void)o.escape_gedrueckt();
    Tsicherung sicherung(zuladen);
    bool ok = false;
    QString meldung;
    try {
        model::Tlesewachstum lesewachstum;
        lesen();
        ok = true;
    } catch (const Tdateidefekt&) {
        const bool fremd = signatur_unbekannt && signatur_unbekannt();
        meldung = platform::stringtabelle(fremd ? 63014 : 60103);
    } catch (const Tfremde_signatur&) {
        meldung = platform::stringtabelle(63014);
    } catch (const Tabbruch&) {
    } catch (const std::bad_alloc&) {
        meldung = QStringLiteral("Nicht genügend Arbeitsspeicher, um die Datei zu laden. Die Zeichnung bleibt "
                                 "unverändert.");
    }
    o.statustext(QString());
    o.fortschritt(-1);
    o.beschriftung(QStringLiteral("Label16"), QString());
    if (!ok) {
        sicherung.zurueckspielen();
        // The step the read began is gone again.
        o.undo_knoepfe_setzen(model::speicher.undo_moeglich, model::speicher.redo_moeglich);
        pw.ladefehler = 1;
        pw.fehler_gemeldet = 1;
        if (!meldung.isEmpty()) platform::meldung(meldung, platform::Meldungsart::fehler);
        return false;
    }
    sicherung.verwerfen();
    return true;
}

} // namespace files::intern
