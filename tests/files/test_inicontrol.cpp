/*
 * Pins down how lists of values separated by semicolons are read into arrays of fixed size, how
 * such lists are built, and how a version entry in an INI file is checked. The parsers differ in
 * what they do with empty text, empty items and items that are no number, so the expected arrays
 * matter as much as the returned flag. Where an array is filled with 9 or 5 beforehand, those
 * values show which elements the call left alone.
 */
#include "platform/inicontrol.h"
#include "platform/system.h"
#include "testumgebung.h"

#include <QFile>
#include <array>

using platform::kommazahlenliste_zerlegen;
using platform::ganzzahlenliste_zerlegen;
using platform::ganzzahlenliste_streng_zerlegen;
using platform::bytewerteliste_zerlegen;
using platform::schalterliste_zerlegen;
using platform::kommazahlenliste_bilden;
using platform::ganzzahlenliste_bilden;
using platform::ini_version_pruefen;


class Wertelisten : public Testumgebung {};

TEST_F(Wertelisten, KommazahlenMitBeidenTrennzeichen)
{
    // Either separator in the text must read under either forced one, so "150,200" is 150.2 in
    // both passes and not 150200.
    for (QChar trenner : {QChar('.'), QChar(',')}) {
        platform::dezimaltrennzeichen_erzwingen(trenner);
        std::array<double, 6> w{};
        EXPECT_TRUE(kommazahlenliste_zerlegen(QStringLiteral("0;50;100;150,200;250;300;"), w));
        EXPECT_EQ(w, (std::array<double, 6>{0, 50, 100, 150.2, 250, 300}));
        std::array<double, 2> z{};
        EXPECT_TRUE(kommazahlenliste_zerlegen(QStringLiteral("1,50;5,00;"), z));
        EXPECT_EQ(z, (std::array<double, 2>{1.5, 5}));
        EXPECT_TRUE(kommazahlenliste_zerlegen(QStringLiteral("1.50;5.00;"), z));
        EXPECT_EQ(z, (std::array<double, 2>{1.5, 5}));
    }
}

TEST_F(Wertelisten, KommazahlenRandfaelle)
{
    // Empty text counts as success and leaves the array as it was, whereas
    // ganzzahlenliste_zerlegen clears it to 0.
    std::array<double, 4> w{9, 9, 9, 9};
    EXPECT_TRUE(kommazahlenliste_zerlegen(QString(), w));
    EXPECT_EQ(w, (std::array<double, 4>{9, 9, 9, 9}));
    EXPECT_TRUE(kommazahlenliste_zerlegen(QStringLiteral("1;;33"), w)); // empty item 0, last item without ";"
    EXPECT_EQ(w, (std::array<double, 4>{1, 0, 33, 9}));
    EXPECT_TRUE(kommazahlenliste_zerlegen(QStringLiteral("5;6;7;8;9;10;"), w)); // never past the span
    EXPECT_EQ(w, (std::array<double, 4>{5, 6, 7, 8}));
    w = {9, 9, 9, 9};
    EXPECT_TRUE(kommazahlenliste_zerlegen(QStringLiteral("1;2"), w)); // a one-character rest is not read
    EXPECT_EQ(w, (std::array<double, 4>{1, 9, 9, 9}));
    // The 7 is stored before "x" stops the reading, and the 8 behind it never reaches the array.
    EXPECT_FALSE(kommazahlenliste_zerlegen(QStringLiteral("7;x;8;"), w));
    EXPECT_EQ(w, (std::array<double, 4>{7, 9, 9, 9}));
}

TEST_F(Wertelisten, GanzzahlenNachsichtigUndStreng)
{
    std::array<int32_t, 4> w{5, 5, 5, 5};
    // The lenient parser turns "x" into 0 and goes on to the 4.
    EXPECT_TRUE(ganzzahlenliste_zerlegen(QStringLiteral("1;2;x;4;"), w));
    EXPECT_EQ(w, (std::array<int32_t, 4>{1, 2, 0, 4}));
    w = {5, 5, 5, 5};
    EXPECT_TRUE(ganzzahlenliste_zerlegen(QString(), w));
    EXPECT_EQ(w, (std::array<int32_t, 4>{0, 0, 0, 0}));

    // The strict parser stops at the first bad item: 1 and 2 are stored, the last two elements
    // keep their 5.
    w = {5, 5, 5, 5};
    EXPECT_FALSE(ganzzahlenliste_streng_zerlegen(QStringLiteral("1;2;x;4;"), w));
    EXPECT_EQ(w, (std::array<int32_t, 4>{1, 2, 5, 5}));
    w = {5, 5, 5, 5};
    // An empty item is an error here, while the decimal parser takes it as 0.
    EXPECT_FALSE(ganzzahlenliste_streng_zerlegen(QStringLiteral("1;;3;"), w));
    EXPECT_EQ(w, (std::array<int32_t, 4>{1, 5, 5, 5}));
    EXPECT_FALSE(ganzzahlenliste_streng_zerlegen(QStringLiteral("1;22"), w)); // rest without ";"
    // "$" marks a hexadecimal number, and two items for four elements are enough for success.
    EXPECT_TRUE(ganzzahlenliste_streng_zerlegen(QStringLiteral("$10;-3;"), w));
    EXPECT_EQ(w[0], 16);
    EXPECT_EQ(w[1], -3);
}

TEST_F(Wertelisten, BytesUndSchalter)
{
    // Values above 255 wrap instead of failing: 261 - 256 = 5.
    std::array<uint8_t, 6> b{};
    EXPECT_TRUE(bytewerteliste_zerlegen(QStringLiteral("1;1;2;3;4;261;"), b));
    EXPECT_EQ(b, (std::array<uint8_t, 6>{1, 1, 2, 3, 4, 5}));
    std::array<uint8_t, 6> c{9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(bytewerteliste_zerlegen(QStringLiteral("1;x;"), c));
    EXPECT_EQ(c, (std::array<uint8_t, 6>{1, 9, 9, 9, 9, 9}));

    // Only 1 switches on; the 2 is accepted but reads as false.
    std::array<bool, 4> s{};
    EXPECT_TRUE(schalterliste_zerlegen(QStringLiteral("1;0;2;1;"), s));
    EXPECT_EQ(s, (std::array<bool, 4>{true, false, false, true}));
    EXPECT_FALSE(schalterliste_zerlegen(QStringLiteral("1;;1;"), s));
}

TEST_F(Wertelisten, ListenBilden)
{
    platform::dezimaltrennzeichen_erzwingen(',');
    const std::array<double, 3> k{1.5, 5, 150.2};
    EXPECT_EQ(kommazahlenliste_bilden(k), QStringLiteral("1,50;5,00;150,20;"));
    platform::dezimaltrennzeichen_erzwingen('.');
    EXPECT_EQ(kommazahlenliste_bilden(k), QStringLiteral("1.50;5.00;150.20;"));
    const std::array<int32_t, 3> g{0, 45, -90};
    EXPECT_EQ(ganzzahlenliste_bilden(g), QStringLiteral("0;45;-90;"));
    // The built list ends with ";", which the strict parser needs to accept the last item.
    std::array<int32_t, 3> zurueck{};
    EXPECT_TRUE(ganzzahlenliste_streng_zerlegen(ganzzahlenliste_bilden(g), zurueck));
    EXPECT_EQ(zurueck, g);
}

TEST_F(Wertelisten, VersionPruefen)
{
    QFile f(pfad("v.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Linien]\r\nVersion=1.03\r\n");
    f.close();
    EXPECT_TRUE(ini_version_pruefen(pfad("v.ini"), "Linien", "Version", "1.03"));
    // The version is compared as text: 1.03 and 1.030 are equal as numbers but do not match.
    EXPECT_FALSE(ini_version_pruefen(pfad("v.ini"), "Linien", "Version", "1.030"));
    EXPECT_FALSE(ini_version_pruefen(pfad("fehlt.ini"), "Linien", "Version", "1.03"));
    // A missing file yields the text "keine Version", so asking for exactly that text succeeds.
    EXPECT_TRUE(ini_version_pruefen(pfad("fehlt.ini"), "Linien", "Version", "keine Version"));
}
