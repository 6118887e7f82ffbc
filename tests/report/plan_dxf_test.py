#!/usr/bin/python3
"""The grid's plan in DXF, read back with a library that is not ours.

zendrilo-calc writes one drawing per row of a sheet under Chilean regional
settings (a comma for decimals); ezdxf must open each one, its audit find no
error, the conductors and rods stand where the design puts them, at true
size, and the texts arrive intact.

usage: plan_dxf_test.py ZENDRILO_CALC
"""

import math
import os
import subprocess
import sys
import tempfile

import ezdxf

LAYERS = {"CONDUCTORES", "BARRAS", "COTAS", "TEXTOS", "ROTULO"}

# name, largo, ancho, conductors across the width, along the length,
# rods pattern, expected rod centres (x across the width, y along the length)
CASES = [
    ("un metro", 1, 1, 2, 2, "ninguna", []),
    ("un metro tupido", 1, 1, 200, 200, "ninguna", []),
    ("dos kilometros", 2000, 2000, 2, 2, "esquinas", [(0, 0), (2000, 0), (0, 2000), (2000, 2000)]),
    ("dos kilometros tupido", 2000, 2000, 200, 200, "ninguna", []),
    ("Subestación Ñuble", 20, 10, 5, 3, "todos",
     [(x * 2.5, y * 10.0) for x in range(5) for y in range(3)]),
    ("rectangular", 70, 30, 4, 8, "esquinas", [(0, 0), (30, 0), (0, 70), (30, 70)]),
]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def close(a, b, scale=1.0):
    return abs(a - b) <= 1e-9 * max(1.0, abs(scale))


def regional_settings(folder):
    """Chilean regional settings compiled into `folder`."""
    locales = os.path.join(folder, "locales")
    os.makedirs(locales)
    subprocess.run(["localedef", "-i", "es_CL", "-f", "UTF-8", os.path.join(locales, "es_CL.UTF-8")],
                   check=False, capture_output=True)
    check(os.path.isfile(os.path.join(locales, "es_CL.UTF-8", "LC_NUMERIC")),
          "localedef could not make es_CL.UTF-8")
    env = dict(os.environ, LOCPATH=locales, LC_ALL="es_CL.UTF-8", QT_QPA_PLATFORM="offscreen")
    return env


def write_sheet(path):
    header = ["proyecto", "ubicacion", "estratos", "profundidad", "largo", "ancho", "conductores_ancho",
              "conductores_largo", "rho1", "rho2", "espesor1", "corriente_malla", "barras"]
    rows = [";".join(header)]
    for name, largo, ancho, n_ancho, n_largo, rods, _ in CASES:
        rows.append(";".join([name, "Chillán", "2", "0,6", str(largo), str(ancho), str(n_ancho), str(n_largo),
                              "100", "200", "2", "1000", rods]))
    with open(path, "w", encoding="utf-8") as sheet:
        sheet.write("\n".join(rows) + "\n")


def check_conductors(name, doc, largo, ancho, n_ancho, n_largo):
    lines = doc.modelspace().query('LINE[layer=="CONDUCTORES"]')
    check(len(lines) == n_ancho + n_largo, f"{name}: {len(lines)} conductor lines, not {n_ancho + n_largo}")
    across, along = [], []
    total = 0.0
    for line in lines:
        (x1, y1, _), (x2, y2, _) = line.dxf.start, line.dxf.end
        total += math.hypot(x2 - x1, y2 - y1)
        if close(x1, x2, ancho):
            check(close(min(y1, y2), 0, largo) and close(max(y1, y2), largo, largo),
                  f"{name}: a conductor of the width group does not run the whole length")
            across.append(x1)
        else:
            check(close(y1, y2, largo) and close(min(x1, x2), 0, ancho) and close(max(x1, x2), ancho, ancho),
                  f"{name}: a conductor of the length group does not run the whole width")
            along.append(y1)
    for positions, count, side in ((across, n_ancho, ancho), (along, n_largo, largo)):
        check(len(positions) == count, f"{name}: {len(positions)} conductors in a group of {count}")
        spacing = side / (count - 1)
        for i, at in enumerate(sorted(positions)):
            check(close(at, i * spacing, side), f"{name}: conductor {i} at {at}, not {i * spacing}")
    expected = n_ancho * largo + n_largo * ancho
    check(abs(total - expected) <= 1e-9 * expected, f"{name}: {total} m of conductor, not {expected}")


def check_rods(name, doc, largo, rods):
    circles = doc.modelspace().query('CIRCLE[layer=="BARRAS"]')
    # The drawing's y grows upwards from the grid's lower corner, the
    # plan's downwards from its upper one.
    found = sorted((round(c.dxf.center[0], 9), round(largo - c.dxf.center[1], 9)) for c in circles)
    wanted = sorted((round(x, 9), round(y, 9)) for x, y in rods)
    check(found == wanted, f"{name}: rods at {found[:6]}..., not {wanted[:6]}...")


def check_texts(name, doc, proyecto):
    rotulo = [t.dxf.text for t in doc.modelspace().query('TEXT[layer=="ROTULO"]')]
    check("Proyecto: " + proyecto in rotulo, f"{name}: the title block reads {rotulo[:3]}")
    check("Ubicación: Chillán" in rotulo, f"{name}: the location did not arrive intact")
    check(any(t.startswith("Profundidad de la malla: 0,60 m") for t in rotulo), f"{name}: no depth in {rotulo}")
    check(any("Origen: esquina inferior izquierda" in t for t in rotulo), f"{name}: the origin is not stated")
    dimensions = [t.dxf.text for t in doc.modelspace().query('TEXT[layer=="COTAS"]')]
    check(len(dimensions) >= 2, f"{name}: {len(dimensions)} dimensions")


def main():
    calc = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        env = regional_settings(work)
        sheet = os.path.join(work, "mallas.csv")
        write_sheet(sheet)
        plans = os.path.join(work, "planos")
        run = subprocess.run([calc, sheet, "--dxf", plans, "-o", os.path.join(work, "salida.csv")], env=env,
                             capture_output=True, text=True)
        check(run.returncode == 0, f"zendrilo-calc ended with {run.returncode}: {run.stderr}")
        files = sorted(os.listdir(plans))
        check(len(files) == len(CASES), f"{len(files)} drawings for {len(CASES)} rows: {files}")

        for (name, largo, ancho, n_ancho, n_largo, _, rods), file in zip(CASES, files):
            path = os.path.join(plans, file)
            with open(path, "rb") as raw:
                check(b"$DWGCODEPAGE\r\n  3\r\nANSI_1252" in raw.read(), f"{file}: no code page")
            doc = ezdxf.readfile(path)
            auditor = doc.audit()
            check(not auditor.has_errors, f"{file}: the audit found {[str(e) for e in auditor.errors]}")
            check(LAYERS <= {layer.dxf.name for layer in doc.layers}, f"{file}: layers missing")
            check_conductors(file, doc, largo, ancho, n_ancho, n_largo)
            check_rods(file, doc, largo, rods)
            check_texts(file, doc, name)

        # A second run does not replace them unless asked.
        again = subprocess.run([calc, sheet, "--dxf", plans, "-o", os.path.join(work, "otra.csv")], env=env,
                               capture_output=True, text=True)
        check(again.returncode == 1, "a second run without --reemplazar did not report the existing drawings")
        with open(os.path.join(work, "otra.csv"), encoding="utf-8") as out:
            check("ya existe (use --reemplazar para reemplazarlo)" in out.read(), "no row says the plan exists")
    print(f"{len(CASES)} drawings read back")


main()
