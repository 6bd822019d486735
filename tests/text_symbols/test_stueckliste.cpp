// The bill of materials: counting symbols and named groups of the drawing,
// mask columns, column widths and the HTML and CSV export.

#include <QFileInfo>

#include "symboltest.h"
#include "text_symbols/stueckliste.h"

using symbole::stueckliste;
using symbole::stuecklistenwerte;

namespace {

class Stueckliste : public Symboltest {
protected:
    // The rows as "count|name" below the header, without the empty last row.
    static QStringList zeilen()
    {
        QStringList z;
        const auto& s = stueckliste();
        // Written as r + 1 < size because size - 1 would wrap round to a huge number for an empty
        // table.
        for (size_t r = 1; r + 1 < s.zeilen.size(); ++r) z << s.zeilen[r][0] + "|" + s.zeilen[r][1];
        return z;
    }
    // The kind has to be stored before anzeigen(), which picks it up from there. The returned
    // reference is to the shared list, so later calls of fuellen() or art_waehlen() show through
    // it.
    static symbole::Tstueckliste& art(int a)
    {
        stuecklistenwerte.stuecklistenart = uint8_t(a);
        stueckliste().anzeigen();
        return stueckliste();
    }
};

TEST_F(Stueckliste, SymboleWerdenInDerReihenfolgeIhresErstenAuftretensGezaehlt)
{
    gruppe("Tisch.DRS");
    gruppe("Stuhl.DET");
    gruppe("Tisch.DRS");
    // A name without a symbol extension is not a symbol, and neither is the empty name below; both
    // are missing from the result.
    gruppe("Gruppe ohne Endung");
    gruppe("Tisch.drs");
    gruppe("Tisch.DRS");
    gruppe("");
    auto& s = art(0);
    // Names are compared exactly, so "Tisch.drs" gets its own row beside "Tisch.DRS".
    EXPECT_EQ(zeilen(), (QStringList{"3|Tisch.DRS", "1|Stuhl.DET", "1|Tisch.drs"}));
    EXPECT_EQ(s.zeilen[0][0], QStringLiteral("Anzahl"));
    EXPECT_EQ(s.zeilen[0][1], QStringLiteral("Dateiname"));
    EXPECT_TRUE(s.zeilen.back()[1].isEmpty());
    // Counts rows, not symbols: five symbols in three rows.
    EXPECT_EQ(s.eintraege(), 3);
    EXPECT_TRUE(s.status.isEmpty());
}

TEST_F(Stueckliste, BenannteGruppenZeigenIhreVerschachtelung)
{
    model::schritt_beginnen();
    gruppe_oeffnen("Raum");
    gruppe_oeffnen("Tisch.DRS");
    gruppe_oeffnen("Bein");
    gruppe_schliessen();
    gruppe_schliessen();
    gruppe_schliessen();
    // Stays in the step opened above and lies at the top level, after all the nested groups are
    // closed.
    gruppe("Tisch.DRS", false);
    auto& s = art(1);
    EXPECT_EQ(s.zeilen[0][1], QStringLiteral("Gruppenname"));
    // The arrow grows by one '=' per level. The nested table and the one at the top level keep
    // separate rows although their names are equal.
    EXPECT_EQ(zeilen(), (QStringList{"1|Raum", "1|=> Tisch.DRS", "1|==> Bein", "1|Tisch.DRS"}));
}

TEST_F(Stueckliste, RueckgaengigGemachteSymboleZaehlenNicht)
{
    gruppe("Tisch.DRS");
    gruppe("Tisch.DRS");
    gruppe("Stuhl.DRS");
    // Each gruppe() call opened its own step, so one step back takes away exactly one symbol.
    model::schritt_zurueck();
    art(0);
    EXPECT_EQ(zeilen(), QStringList{"2|Tisch.DRS"});
    model::schritt_zurueck();
    // fuellen() counts again without showing the list anew, so it must follow each undo or redo.
    stueckliste().fuellen();
    EXPECT_EQ(zeilen(), QStringList{"1|Tisch.DRS"});
    model::schritt_vor();
    model::schritt_vor();
    stueckliste().fuellen();
    EXPECT_EQ(zeilen(), (QStringList{"2|Tisch.DRS", "1|Stuhl.DRS"}));
}

TEST_F(Stueckliste, MaskenartListetNurSymboleDieserMaskeMitIhrenWerten)
{
    maskenliste({"Standard", "Möbel", "Leer"});
    // l3 is left out on purpose, to leave a gap between the mask's columns.
    ini("MASK_Möbel.ini", "Eingabemaske", {"l1=Name", "l2=Holz", "l4=Preis"});
    ini("MASK_Leer.ini", "Eingabemaske", {"l1=A"});
    // There is no e1 here, so the first value has to come from the older key N.
    ini("Tisch.DRS.ini", "Tisch.DRS", {"Mask=Möbel", "N=Tisch alt", "e2=Eiche", "e4=120"});
    ini("Stuhl.DRS.ini", "Stuhl.DRS", {"Mask=möbel", "e1=Stuhl"});
    gruppe("Tisch.DRS");
    gruppe("Stuhl.DRS");
    gruppe("Tisch.DRS");
    auto& s = art(0);
    ASSERT_EQ(s.listenarten, (QStringList{"Alle Symbole", "Alle benannten Gruppen", "Standard", "Möbel", "Leer"}));
    // Kinds 0 and 1 are fixed and the masks follow in list order, so 3 is "Möbel" and 4 is "Leer".
    s.art_waehlen(3);
    // k counts the columns in use: count, name and three labels. Label n stays in column n + 1
    // even after a gap, so l4 is found in column 5.
    EXPECT_EQ(s.k, 5);
    EXPECT_EQ(s.zeilen[0][2], QStringLiteral("Name"));
    EXPECT_EQ(s.zeilen[0][5], QStringLiteral("Preis"));
    // "möbel" is another mask: the comparison is exact.
    ASSERT_EQ(zeilen(), QStringList{"2|Tisch.DRS"});
    EXPECT_EQ(s.zeilen[1][2], QStringLiteral("Tisch alt"));
    EXPECT_EQ(s.zeilen[1][3], QStringLiteral("Eiche"));
    EXPECT_EQ(s.zeilen[1][5], QStringLiteral("120"));

    // No symbol names this mask: header only.
    s.art_waehlen(4);
    EXPECT_EQ(s.eintraege(), 0);
    EXPECT_EQ(s.zeilen[0][2], QStringLiteral("A"));

    // Back to all symbols or named groups: the mask's columns go.
    for (int andere : {0, 1}) {
        s.art_waehlen(3);
        s.art_waehlen(andere);
        EXPECT_EQ(s.k, 2);
        // Columns 2 to 11 are the ten a mask can fill; leftovers there would show up in the
        // export.
        for (int c = 2; c < 12; ++c) EXPECT_FALSE(s.spalte_benutzt(c)) << andere << " " << c;
        EXPECT_EQ(s.csv().section(QStringLiteral("\r\n"), 0, 0), andere ? QStringLiteral("Anzahl;Gruppenname")
                                                                         : QStringLiteral("Anzahl;Dateiname"));
    }
    s.art_waehlen(0);
    const QString html = s.html(QStringLiteral("plan.drz"));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Stückliste plan.drz</title>")));
    // Each cell ends in a non-breaking space, and lines end in CR LF.
    const QString tisch = QStringLiteral("  <tr>\r\n    <td>2&nbsp;</td>\r\n    <td>Tisch.DRS&nbsp;</td>\r\n  </tr>");
    EXPECT_TRUE(html.contains(tisch)) << html.toStdString();
    EXPECT_TRUE(html.endsWith(QStringLiteral("</table>\r\n</body>\r\n</html>\r\n")));
}

// Names are the user's text: HTML shows them as text, CSV keeps each one field.
TEST_F(Stueckliste, ExportMaskiertNamen)
{
    struct Fall {
        const char* name;
        const char* html;
        const char* csv;
    };
    // HTML replaces the markup characters and leaves line breaks alone. CSV puts a field in quotes
    // if it holds a semicolon, a quote, a line feed or a carriage return, and doubles inner
    // quotes; the script tag has none of these and stays bare.
    const Fall faelle[] = {
        {"Tisch", "Tisch", "Tisch"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;", "<script>alert(1)</script>"},
        {"A & B \"C\"", "A &amp; B &quot;C&quot;", "\"A & B \"\"C\"\"\""},
        {"a;b", "a;b", "\"a;b\""},
        {"zwei\nZeilen", "zwei\nZeilen", "\"zwei\nZeilen\""},
        {"wagen\rruecklauf", "wagen\rruecklauf", "\"wagen\rruecklauf\""},
    };
    for (const Fall& f : faelle) {
        model::schritt_beginnen();
        gruppe_oeffnen(QString::fromUtf8(f.name));
        gruppe_schliessen();
        auto& s = art(1);
        // The name also serves as the document title, so the title is tested for the same
        // replacements.
        const QString name = QString::fromUtf8(f.name);
        EXPECT_TRUE(s.html(name).contains(QStringLiteral("<td>") + QString::fromUtf8(f.html) + QStringLiteral("&nbsp;</td>")))
            << f.name;
        EXPECT_TRUE(s.html(name).contains(QStringLiteral("<title>Stückliste ") + QString::fromUtf8(f.html) + QStringLiteral("</title>")))
            << f.name;
        EXPECT_EQ(s.csv(), QStringLiteral("Anzahl;Gruppenname\r\n1;") + QString::fromUtf8(f.csv) + QStringLiteral("\r\n"))
            << f.name;
        // Takes the group back, so the next case again finds a single row.
        model::schritt_zurueck();
    }
}

TEST_F(Stueckliste, GespeicherteArtJenseitsDerListeWirdZuNull)
{
    // 7 is past the end of the available kinds, so the list falls back to all symbols.
    auto& s = art(7);
    EXPECT_EQ(s.art, 0);
    s.art_waehlen(1);
    // Closing is what writes the chosen kind back to the stored values.
    s.schliessen();
    EXPECT_EQ(stuecklistenwerte.stuecklistenart, 1);
}

TEST_F(Stueckliste, Spaltenbreiten)
{
    auto& s = stueckliste();
    s.zeilen[0][0] = "Anzahl";
    s.zeilen[0][1] = "Dateiname";
    s.zeilen[0][2] = "a";
    s.zeilen[0][3] = "b";
    // Set by hand, since the list is not filled here; the widths depend on k.
    s.k = 4;
    const auto b = s.spaltenbreiten(800);
    // 800 / 4 = 200, less one unit, gives 199; columns from k on get 0.
    EXPECT_EQ(b[0], 199);
    EXPECT_EQ(b[3], 199);
    EXPECT_EQ(b[4], 0);
    // w = 250 / 4 = 62.5 rounds to the even 62.
    EXPECT_EQ(s.spaltenbreiten(250)[1], 61);
    s.k = 0;
    // With k at 0 the width is shared between two columns: 800 / 2 - 1 = 399.
    EXPECT_EQ(s.spaltenbreiten(800)[0], 399);
}

TEST_F(Stueckliste, CsvOhneLetztesTrennzeichen)
{
    gruppe("Tisch.DRS");
    auto& s = art(0);
    EXPECT_EQ(s.csv(), QStringLiteral("Anzahl;Dateiname\r\n1;Tisch.DRS\r\n"));
}

TEST_F(Stueckliste, ExportnameErsetztOderHaengtDieEndungAn)
{
    // An extension that already fits is kept in its own spelling, whatever its case; another one
    // is replaced, so .html becomes .htm. A dot in a folder name does not count as an extension.
    const std::tuple<const char*, bool, const char*> faelle[] = {
        {"/a/liste.txt", true, "/a/liste.htm"},   {"/a/liste", true, "/a/liste.htm"},
        {"/a/liste.HtM", true, "/a/liste.HtM"},   {"/a/liste.html", true, "/a/liste.htm"},
        {"/a.b/liste", false, "/a.b/liste.csv"},  {"/a/liste.CSV", false, "/a/liste.CSV"},
        {"/a/liste.htm", false, "/a/liste.csv"}};
    for (const auto& [ein, html, aus] : faelle)
        EXPECT_EQ(symbole::exportname(QString::fromUtf8(ein), html), QString::fromUtf8(aus)) << ein;
}

TEST_F(Stueckliste, ExportSchreibtAnsiUndLaesstBeiFehlerDieAlteDatei)
{
    gruppe("Tür.DRS");
    auto& s = art(0);
    QString fehler;
    const QString ziel = s.exportieren(pfad("liste.txt"), false, QString(), &fehler);
    // The caller has to use the returned path, as the extension may differ from the one asked for.
    ASSERT_EQ(ziel, pfad("liste.csv"));
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // In ANSI the ü is the single byte FC, where UTF-8 would need two.
    EXPECT_EQ(f.readAll(), QByteArray("Anzahl;Dateiname\r\n1;T\xFCr.DRS\r\n"));
    // Closed so that the same QFile can be opened again below.
    f.close();

    // Into a folder that does not exist: a message, and nothing written.
    EXPECT_TRUE(s.exportieren(pfad("fehlt/liste.csv"), false, QString(), &fehler).isEmpty());
    EXPECT_FALSE(fehler.isEmpty());

    // A full disk: the old file stays whole.
    gruppe("Stuhl.DRS");
    // Without this the export would still hold the old rows, and an unchanged file would prove
    // nothing.
    s.fuellen();
    {
        // The header line alone takes 18 bytes, so writing breaks off inside the first row. The
        // limit lasts only for this block.
        Tgroessengrenze grenze(20);
        fehler.clear();
        EXPECT_TRUE(s.exportieren(ziel, false, QString(), &fehler).isEmpty());
    }
    EXPECT_FALSE(fehler.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Anzahl;Dateiname\r\n1;T\xFCr.DRS\r\n"));
}

} // namespace
