#!/usr/bin/env python3
"""Lists, for every field of model::Tprogrammwerte, the folders that use it.

Usage: scripts/pw_felder.py [--einzeln]   (run from the source tree root)
Access forms found: `pw.name` (also through a local `auto& pw = model::pw`),
`Tprogrammwerte::name` and `P::name` member pointers.
"""
import os
import re
import sys

KOPF = "src/model/programmwerte.h"


def felder():
    text = open(KOPF, encoding="utf-8").read()
    text = re.sub(r"//[^\n]*", "", text)
    start = text.index("struct Tprogrammwerte {")
    rumpf = text[start + len("struct Tprogrammwerte {"):]
    # cut at the closing brace of the struct, skipping nested braces
    tiefe, ende = 1, 0
    for i, c in enumerate(rumpf):
        if c == "{":
            tiefe += 1
        elif c == "}":
            tiefe -= 1
            if tiefe == 0:
                ende = i
                break
    rumpf = rumpf[:ende]
    rumpf = re.sub(r"struct\s+\w+\s*\{.*?\n\s*\};", "", rumpf, flags=re.S)
    namen = []
    for decl in rumpf.split(";"):
        decl = " ".join(decl.split())
        if not decl:
            continue
        # drop initialisers in braces/parentheses, then split on top-level commas
        flach, tiefe = "", 0
        for c in decl:
            if c in "{(<[":
                tiefe += 1
            elif c in "})>]":
                tiefe -= 1
            elif tiefe == 0:
                flach += c
            if tiefe and c == ",":
                continue
        teile = flach.split(",")
        erster = teile[0].split("=")[0].strip().split()
        namen.append(erster[-1])
        for t in teile[1:]:
            namen.append(t.split("=")[0].strip().split()[-1])
    return namen


def ordner(pfad):
    teile = pfad.split(os.sep)
    return teile[0] + "/" + teile[1] if len(teile) > 2 else teile[0]


def main():
    namen = felder()
    nutzung = {n: {} for n in namen}
    muster = re.compile(r"(?:\bpw\.|Tprogrammwerte::|\bP::)(\w+)")
    for wurzel in ("src", "tests", "bench"):
        for d, _, dateien in os.walk(wurzel):
            for f in dateien:
                if not f.endswith((".cpp", ".h")):
                    continue
                p = os.path.join(d, f)
                if p == KOPF:
                    continue
                for m in muster.finditer(open(p, encoding="utf-8").read()):
                    if m.group(1) in nutzung:
                        nutzung[m.group(1)].setdefault(ordner(p), set()).add(p)
    nur_einer = "--einzeln" in sys.argv
    for n in namen:
        src = sorted(o for o in nutzung[n] if o.startswith("src/"))
        if nur_einer and len(src) != 1:
            continue
        alle = sorted(nutzung[n])
        print(f"{n}\t{len(src)}\t{' '.join(alle)}")


main()
