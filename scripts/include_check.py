#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a folder above its own.

Layers from the bottom up; a file may include headers of its own layer and of
every layer below. The logic folders of the drawing subsystems are ordered by
their number, so a later one may use an earlier one but not the reverse.
The widgets that the forms of every subsystem and the window share (src/forms/)
sit above the logic; the forms/ folders of the subsystems above them, so a
shared widget never reaches into one subsystem's form; the main window
(mainwindow/ with its own forms) above those, so no form of a subsystem
reaches into the window; app/ sits on top. platform/ stays the bottom layer
in all its subfolders: a widget there may not use the model either.
"""
import os
import re
import sys

ORDNUNG = [
    "platform",
    "model",
    "render",
    "files",
    "picking",
    "tools",
    "measure",
    "text_symbols",
    "layers_views_print",
    "macro",
    "input",  # the drawing surface's events and drawing, under the window
    "forms",  # src/forms/: the shared widgets
    "subsystem forms",  # every other forms/ folder outside mainwindow/
    "mainwindow",
    "app",
]
RANG = {name: i for i, name in enumerate(ORDNUNG)}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def schicht(pfad):
    """The layer of a path relative to src/, or None for one outside the table."""
    teile = pfad.split("/")
    if teile[0] in ("platform", "mainwindow", "forms"):
        return teile[0]
    if "forms" in teile[:-1]:
        return "subsystem forms"
    return teile[0] if teile[0] in RANG else None


def pruefen(src):
    fehler = []
    for wurzel, _, dateien in os.walk(src):
        for name in sorted(dateien):
            if not name.endswith((".h", ".cpp")):
                continue
            datei = os.path.join(wurzel, name)
            rel = os.path.relpath(datei, src).replace(os.sep, "/")
            eigene = schicht(rel)
            if eigene is None:
                fehler.append(f"{rel}: folder missing from the layer table in {sys.argv[0]}")
                continue
            with open(datei, encoding="utf-8", errors="replace") as f:
                for nr, zeile in enumerate(f, 1):
                    m = INCLUDE.match(zeile)
                    if not m:
                        continue
                    ziel = m.group(1)
                    if "/" not in ziel:  # beside the file
                        ziel = os.path.relpath(os.path.join(os.path.dirname(datei), ziel), src).replace(os.sep, "/")
                    andere = schicht(ziel)
                    if andere is not None and RANG[andere] > RANG[eigene]:
                        fehler.append(f"{rel}:{nr}: {eigene} includes {m.group(1)} of the layer {andere} above it")
    return fehler


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    fehler = pruefen(os.path.normpath(src))
    for f in fehler:
        print(f)
    if fehler:
        print(f"{len(fehler)} include(s) against the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
