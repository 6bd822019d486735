#!/usr/bin/env python3
"""Write a construction detail drawing as AutoCAD 2013 writes it (AC1027).

    detailzeichnung.py OUT.dxf [--seed S]

About 3,500 entities of a wall-and-slab detail sheet: outlines and layers of
the building parts, hatched cross sections (patterns and solid fills),
linear, aligned, radial and angular dimensions with their rendered blocks,
MTEXT notes with formatting codes, inserted symbol blocks with attributes
(bolts, anchors, level marks, section marks) and a title block. Needs ezdxf;
exits with 3 when it is missing. Deterministic for a seed.
"""
import argparse
import math
import random
import sys

try:
    import ezdxf
    from ezdxf.enums import TextEntityAlignment
except ImportError:
    sys.stderr.write("ezdxf fehlt\n")
    sys.exit(3)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--seed", type=int, default=7)
    a = ap.parse_args()
    rnd = random.Random(a.seed)

    doc = ezdxf.new("R2013", setup=True)
    doc.header["$INSUNITS"] = 4
    doc.header["$MEASUREMENT"] = 1
    for name, farbe in [("KONTUR", 7), ("BETON", 8), ("DAEMMUNG", 2), ("MAUERWERK", 1), ("BEWEHRUNG", 3),
                        ("BEMASSUNG", 4), ("TEXT", 7), ("SYMBOLE", 6), ("SCHRAFFUR", 9), ("RAHMEN", 7)]:
        doc.layers.add(name, color=farbe)

    # Symbol blocks.
    b = doc.blocks.new("SCHRAUBE")
    b.add_circle((0, 0), 6, dxfattribs={"layer": "0"})
    b.add_line((-9, 0), (9, 0))
    b.add_line((0, -9), (0, 9))
    b.add_lwpolyline([(-4, -4), (4, -4), (4, 4), (-4, 4)], close=True)
    b = doc.blocks.new("ANKER")
    b.add_lwpolyline([(0, 0), (0, 80), (10, 90), (30, 90)], dxfattribs={"const_width": 2})
    b.add_circle((0, 0), 3)
    b = doc.blocks.new("HOEHENKOTE")
    b.add_lwpolyline([(0, 0), (-40, 60), (40, 60)], close=True)
    b.add_hatch(color=7).paths.add_polyline_path([(0, 0), (-40, 60), (0, 60)], is_closed=True)
    b.add_line((0, 60), (400, 60))
    b.add_attdef("KOTE", (50, 80), dxfattribs={"height": 40})
    b = doc.blocks.new("SCHNITTMARKE")
    b.add_circle((0, 0), 60)
    b.add_line((-60, 0), (60, 0))
    b.add_attdef("NR", (0, 15), dxfattribs={"height": 35}).set_placement((0, 15), align=TextEntityAlignment.MIDDLE_CENTER)
    b.add_attdef("BLATT", (0, -45), dxfattribs={"height": 25}).set_placement((0, -45), align=TextEntityAlignment.MIDDLE_CENTER)

    msp = doc.modelspace()
    # Title block and frame of an A1 sheet at 1:10 (8410 x 5940 mm in the model).
    msp.add_lwpolyline([(0, 0), (8410, 0), (8410, 5940), (0, 5940)], close=True, dxfattribs={"layer": "RAHMEN"})
    msp.add_lwpolyline([(200, 100), (8310, 100), (8310, 5840), (200, 5840)], close=True,
                       dxfattribs={"layer": "RAHMEN", "const_width": 5})
    for i in range(8):
        msp.add_line((6200, 100 + i * 100), (8310, 100 + i * 100), dxfattribs={"layer": "RAHMEN"})
    msp.add_mtext("{\\fArial|b1;DETAIL ATTIKA / DECKENANSCHLUSS}\\PM 1:10\\PProjekt Wohnhaus Musterstrasse 12",
                  dxfattribs={"layer": "TEXT", "char_height": 60, "width": 2000}).set_location((6250, 780))

    anzahl = 0
    # Twelve details on the sheet, each a layered wall and slab section.
    for d in range(12):
        ox = 400 + (d % 4) * 1950
        oy = 400 + (d // 4) * 1800
        schichten = [(0, 240, "MAUERWERK", "ANSI31"), (240, 400, "DAEMMUNG", "INSUL"),
                     (400, 420, "KONTUR", "SOLID"), (-180, 0, "BETON", "AR-CONC")]
        for x0, x1, ebene, muster in schichten:
            ecken = [(ox + x0, oy), (ox + x1, oy), (ox + x1, oy + 1400), (ox + x0, oy + 1400)]
            msp.add_lwpolyline(ecken, close=True, dxfattribs={"layer": "KONTUR"})
            h = msp.add_hatch(color=256, dxfattribs={"layer": "SCHRAFFUR"})
            if muster == "SOLID":
                h.set_solid_fill(color=8)
            else:
                h.set_pattern_fill(muster, scale=2.0 if muster != "INSUL" else 8.0)
            h.paths.add_polyline_path(ecken, is_closed=True)
            anzahl += 2
        # Slab with reinforcement.
        platte = [(ox - 180, oy + 1400), (ox + 1700, oy + 1400), (ox + 1700, oy + 1620), (ox - 180, oy + 1620)]
        msp.add_lwpolyline(platte, close=True, dxfattribs={"layer": "KONTUR"})
        h = msp.add_hatch(color=256, dxfattribs={"layer": "SCHRAFFUR"})
        h.set_pattern_fill("AR-CONC", scale=1.5)
        h.paths.add_polyline_path(platte, is_closed=True)
        for k in range(40):
            msp.add_circle((ox - 140 + k * 45, oy + 1440), 6, dxfattribs={"layer": "BEWEHRUNG"})
            msp.add_circle((ox - 140 + k * 45, oy + 1580), 6, dxfattribs={"layer": "BEWEHRUNG"})
        msp.add_line((ox - 150, oy + 1450), (ox + 1690, oy + 1450), dxfattribs={"layer": "BEWEHRUNG"})
        msp.add_line((ox - 150, oy + 1570), (ox + 1690, oy + 1570), dxfattribs={"layer": "BEWEHRUNG"})
        # Short construction lines, arcs of drip edges, outlines of the sheet metal.
        for k in range(130):
            x = ox + rnd.uniform(-150, 1650)
            y = oy + rnd.uniform(0, 1600)
            msp.add_line((x, y), (x + rnd.uniform(-120, 120), y + rnd.uniform(-120, 120)), dxfattribs={"layer": "KONTUR"})
        for k in range(10):
            msp.add_arc((ox + 450 + k * 30, oy + 1650), 25, 0, 180, dxfattribs={"layer": "KONTUR"})
        msp.add_lwpolyline([(ox + 380, oy + 1620), (ox + 380, oy + 1700), (ox + 520, oy + 1700, 0.4), (ox + 560, oy + 1660)],
                           format="xyb", dxfattribs={"layer": "KONTUR", "const_width": 3})
        # Symbols.
        for k in range(16):
            msp.add_blockref("SCHRAUBE", (ox + 100 + (k % 8) * 180, oy + 200 + (k // 8) * 900),
                             dxfattribs={"layer": "SYMBOLE", "rotation": 15 * k})
        for k in range(4):
            msp.add_blockref("ANKER", (ox + 60 + k * 50, oy + 1300), dxfattribs={"layer": "SYMBOLE", "xscale": 1, "yscale": -1})
        kote = msp.add_blockref("HOEHENKOTE", (ox + 1500, oy + 1620), dxfattribs={"layer": "SYMBOLE", "xscale": 0.8, "yscale": 0.8})
        kote.add_auto_attribs({"KOTE": "+%.2f" % (2.75 + d * 0.01)})
        marke = msp.add_blockref("SCHNITTMARKE", (ox + 1600, oy + 200), dxfattribs={"layer": "SYMBOLE"})
        marke.add_auto_attribs({"NR": str(d + 1), "BLATT": "D%d" % (d // 4 + 1)})
        # Dimensions: chains along the bottom and the side, aligned and radial ones.
        kette = [0, 240, 400, 420, 900, 1300, 1700]
        for i in range(len(kette) - 1):
            msp.add_linear_dim(base=(ox, oy - 120), p1=(ox + kette[i], oy), p2=(ox + kette[i + 1], oy),
                               dimstyle="EZDXF", dxfattribs={"layer": "BEMASSUNG"}).render()
        for i, (y0, y1) in enumerate([(0, 700), (700, 1400), (1400, 1620)]):
            msp.add_linear_dim(base=(ox - 300, oy), p1=(ox - 180, oy + y0), p2=(ox - 180, oy + y1), angle=90,
                               dimstyle="EZDXF", dxfattribs={"layer": "BEMASSUNG"}).render()
        for i in range(4):
            msp.add_aligned_dim(p1=(ox + 500 + i * 200, oy + 300), p2=(ox + 650 + i * 200, oy + 500), distance=40,
                                dimstyle="EZDXF", dxfattribs={"layer": "BEMASSUNG"}).render()
        for i in range(3):
            msp.add_radius_dim(center=(ox + 450 + i * 30, oy + 1650), radius=25, angle=60,
                               dimstyle="EZDXF", dxfattribs={"layer": "BEMASSUNG"}).render()
        # Notes.
        for k in range(12):
            msp.add_mtext("\\LPos. %d\\l: {\\C1;Abdichtung} bahnenfoermig,\\Pzweilagig, Stoesse %d cm ueberlappt;\\P\\fArial|i1;s. Leistungsverzeichnis %d.%d"
                          % (k + 1, 8 + k, d + 1, k), dxfattribs={"layer": "TEXT", "char_height": 22, "width": 500,
                                                                  "rotation": 0 if k % 5 else 90}).set_location(
                (ox + 700 + (k % 3) * 330, oy + 400 + (k // 3) * 220))
        for k in range(6):
            msp.add_text("%d" % (k + 1), dxfattribs={"layer": "TEXT", "height": 30}).set_placement(
                (ox + 300 + k * 150, oy + 1750), align=TextEntityAlignment.MIDDLE_CENTER)
    doc.saveas(a.out)


if __name__ == "__main__":
    main()
