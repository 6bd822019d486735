#pragma once
// A construction detail drawing in AutoCAD 2013 format (about 3,500
// entities: MTEXT, INSERT with attributes, DIMENSION, HATCH, lines, arcs),
// written by common/detailzeichnung.py, which needs the Python package ezdxf.

#include <QString>

namespace bench {

// Writes the drawing to `pfad`; gives the path, or an empty string (with a
// note on stderr) when no Python with ezdxf could write it.
QString detailzeichnung_schreiben(const QString& pfad);

} // namespace bench
