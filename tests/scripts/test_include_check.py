#!/usr/bin/env python3
"""The layer rule of scripts/include_check.py on small trees of its own."""
import importlib.util
import os
import sys
import tempfile
import unittest

_pfad = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "include_check.py")
_spec = importlib.util.spec_from_file_location("include_check", _pfad)
include_check = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(include_check)

# (file under src/, included header, allowed)
FAELLE = [
    ("forms/panel_verlauf.cpp", "render/farbumrechnung.h", True),
    ("forms/panel_verlauf.cpp", "macro/makrolauf.h", True),
    ("tools/forms/freihand_form.cpp", "forms/fspin.h", True),
    ("mainwindow/forms/stifte_dialog.cpp", "forms/panel_farbfeld.h", True),
    ("forms/fspin.cpp", "platform/parser.h", True),
    ("platform/zahlen.cpp", "forms/fspin.h", False),
    ("platform/forms/feld.cpp", "model/programmwerte.h", False),
    ("macro/makrolauf.cpp", "forms/fspin.h", False),
    ("forms/fspin.cpp", "tools/forms/freihand_form.h", False),
    ("forms/fspin.cpp", "mainwindow/fenster.h", False),
    ("tools/forms/freihand_form.cpp", "mainwindow/fenster.h", False),
]


class Schichten(unittest.TestCase):
    def test_faelle(self):
        for datei, ziel, erlaubt in FAELLE:
            with self.subTest(datei=datei, ziel=ziel), tempfile.TemporaryDirectory() as src:
                pfad = os.path.join(src, datei)
                os.makedirs(os.path.dirname(pfad))
                with open(pfad, "w", encoding="utf-8") as f:
                    f.write(f'#include "{ziel}"\n')
                fehler = include_check.pruefen(src)
                self.assertEqual(fehler == [], erlaubt, fehler)


if __name__ == "__main__":
    sys.exit(unittest.main())
