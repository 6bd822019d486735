#pragma once
// The entities of a DXF file as text: each with its type and its group codes
// in order, for what dxflib's reader does not hand on (hatch patterns).

#include <QByteArray>
#include <QList>
#include <string>
#include <utility>
#include <vector>

struct Dxfeintrag {
    std::string art;
    std::vector<std::pair<int, std::string>> werte;
    std::vector<double> alle(int code) const
    {
        std::vector<double> v;
        for (const auto& [c, w] : werte)
            if (c == code) v.push_back(QByteArray::fromStdString(w).toDouble()); // never the locale's separator
        return v;
    }
    std::string text(int code) const
    {
        for (const auto& [c, w] : werte)
            if (c == code) return w;
        return {};
    }
};

// The entities of the ENTITIES section; a POLYLINE takes its vertices' codes.
inline std::vector<Dxfeintrag> dxf_eintraege(const QByteArray& datei)
{
    const QList<QByteArray> zeilen = datei.split('\n');
    std::vector<Dxfeintrag> r;
    bool drin = false;
    for (qsizetype i = 0; i + 1 < zeilen.size(); i += 2) {
        const int code = zeilen[i].trimmed().toInt();
        const std::string wert = zeilen[i + 1].trimmed().toStdString();
        if (code == 2 && wert == "ENTITIES" && !r.empty() && r.back().art == "SECTION") {
            r.clear();
            drin = true;
            continue;
        }
        if (code == 0) {
            if (wert == "ENDSEC" && drin) break;
            if (drin && (wert == "VERTEX" || wert == "SEQEND")) continue;
            r.push_back({wert, {}});
            continue;
        }
        if (!r.empty()) r.back().werte.emplace_back(code, wert);
    }
    return drin ? r : std::vector<Dxfeintrag>{};
}
