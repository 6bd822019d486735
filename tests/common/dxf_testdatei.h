/*
 * Writes a whole AC1015 DXF file in one call: header, tables with layer 0 and the caller's layers,
 * then a BLOCKS and an ENTITIES section filled by two callbacks that share one writer, either of
 * which may be empty.
 */
#pragma once
// DXF files written by dxflib for the import tests: the layers (name and
// colour), then blocks and entities through the caller's writers.

#include <QString>
#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using Dxfschreiber = std::function<void(DL_Dxf&, DL_WriterA&)>;

inline void dxf_testdatei_schreiben(const QString& datei, const std::vector<std::pair<std::string, int>>& ebenen,
                                    const Dxfschreiber& bloecke, const Dxfschreiber& elemente)
{
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> dw(dxf.out(datei.toLocal8Bit().constData(), DL_Codes::AC1015));
    // A failed assertion leaves only this function: the calling test runs on unless it checks for
    // the failure.
    ASSERT_TRUE(dw && !dw->openFailed());
    dxf.writeHeader(*dw);
    dw->sectionEnd();
    dw->sectionTables();
    dxf.writeVPort(*dw);
    dw->tableLinetypes(1);
    dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "", 0, 0, 0.0));
    dw->tableEnd();
    // Counts layer 0 in, which is written before the caller's layers: two pairs in `ebenen` give
    // 3.
    dw->tableLayers(int(ebenen.size()) + 1);
    dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 7, -1, "CONTINUOUS", 1.0));
    for (const auto& [n, f] : ebenen)
        dxf.writeLayer(*dw, DL_LayerData(n, 0), DL_Attributes("", f, -1, "CONTINUOUS", 1.0));
    dw->tableEnd();
    dxf.writeBlockRecord(*dw);
    dw->tableEnd();
    dw->sectionEnd();
    dw->sectionBlocks();
    if (bloecke) bloecke(dxf, *dw);
    dw->sectionEnd();
    dw->sectionEntities();
    if (elemente) elemente(dxf, *dw);
    dw->sectionEnd();
    dw->dxfEOF();
    dw->close();
}
