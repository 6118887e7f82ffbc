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

import re

import ezdxf
import ezdxf.bbox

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
    ("casi cuadrada", 267, 239, 10, 10, "esquinas", [(0, 0), (239, 0), (0, 267), (239, 267)]),
]

# The sheet inside its margins, mm: landscape A4.
SHEET_MM = (277, 190)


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


def check_rods(name, doc, rods):
    circles = doc.modelspace().query('CIRCLE[layer=="BARRAS"]')
    # The drawing's coordinates are the design's: from the grid's lower
    # left corner, y upwards.
    found = sorted((round(c.dxf.center[0], 9), round(c.dxf.center[1], 9)) for c in circles)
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
    stem = os.path.splitext(name)[0]
    check("Plano N.º: " + stem in rotulo, f"{name}: no drawing number in {rotulo}")
    check(any(t.startswith("Revisión:") for t in rotulo), f"{name}: no revision in {rotulo}")


def check_legend(name, doc, rods):
    texts = [t.dxf.text for t in doc.modelspace().query('TEXT[layer=="TEXTOS"]')]
    check(any(t.startswith("Conductor desnudo: ") and "Ø 10,5 mm" in t for t in texts),
          f"{name}: the legend does not name the conductor: {texts}")
    if rods:
        check(f"Barra de 3,00 m, Ø 16,0 mm ({len(rods)})" in texts, f"{name}: the legend does not size the rods")


def check_sheet(name, doc):
    """Everything drawn stands inside the sheet's frame, which is the sheet the
    title block names at the scale it names."""
    msp = doc.modelspace()
    rotulo = " ".join(t.dxf.text for t in msp.query('TEXT[layer=="ROTULO"]'))
    scale = re.search(r"Hoja A4 apaisada; escala 1:(\d+)", rotulo)
    check(scale is not None, f"{name}: the title block names no sheet and scale")
    metres = int(scale.group(1)) / 1000
    frame = ezdxf.bbox.extents(msp.query('LINE[layer=="ROTULO"]'))
    width, height = frame.size.x, frame.size.y
    check(abs(width - SHEET_MM[0] * metres) < 1e-6 * width and abs(height - SHEET_MM[1] * metres) < 1e-6 * height,
          f"{name}: a frame of {width} × {height} m is not A4 at 1:{scale.group(1)}")
    slack = 0.5 * metres  # half a millimetre on paper
    inside = lambda x, y: (frame.extmin.x - slack <= x <= frame.extmax.x + slack and
                           frame.extmin.y - slack <= y <= frame.extmax.y + slack)
    lines = ezdxf.bbox.extents(msp.query("LINE CIRCLE SOLID"))
    check(inside(lines.extmin.x, lines.extmin.y) and inside(lines.extmax.x, lines.extmax.y),
          f"{name}: lines {lines.extmin}..{lines.extmax} leave the frame {frame.extmin}..{frame.extmax}")
    # A text's extent as a proportional face draws it: a capital's height
    # is the text's, a character about 0.7 of it wide.
    for text in msp.query("TEXT"):
        h = text.dxf.height
        width = 0.7 * h * len(text.dxf.text)
        centred = text.dxf.get("halign", 0) == 1
        point = text.dxf.align_point if centred else text.dxf.insert
        x, y = point.x, point.y
        start = -width / 2 if centred else 0
        if abs(text.dxf.get("rotation", 0) - 90) < 1e-9:
            ends = [(x, y + start), (x, y + start + width)]
        else:
            ends = [(x + start, y), (x + start + width, y + h)]
        check(all(inside(*end) for end in ends), f"{name}: the text '{text.dxf.text}' leaves the frame")


# An L-shaped layout, 7 m meshes, rods at its six corners, a fence earthed
# apart 3 m outside with posts, and a bonded fence line 1 m inside.
L_CORNERS = [(0, 0), (70, 0), (70, 35), (35, 35), (35, 105), (0, 105)]
FENCE = [(-3, -3), (73, -3), (73, 38), (38, 38), (38, 108), (-3, 108)]


def l_layout():
    conductors = [(0, y, 70 if y <= 35 else 35, y) for y in range(0, 106, 7)]
    conductors += [(x, 0, x, 105 if x <= 35 else 35) for x in range(0, 71, 7)]
    posts = [(x, -3) for x in range(-3, 74, 4)]
    fence_lines = [FENCE[k] + FENCE[(k + 1) % 6] for k in range(6)]
    rows = ["tipo;x1;y1;x2;y2;profundidad;largo;diametro;grupo"]
    rows += [f"conductor;{a};{b};{c};{d};;;;" for a, b, c, d in conductors]
    rows += [f"barra;{x};{y};;;;7,5;;" for x, y in L_CORNERS]
    rows += [f"cerco;{a};{b};{c};{d};;;;cerco" for a, b, c, d in fence_lines]
    rows += [f"barra;{x};{y};;;0;0,762;51;cerco" for x, y in posts]
    rows += ["conductor;-4;-4;74;-4;0,5;;;cerco", "cerco;1;1;69;1;;;;"]
    return "\n".join(rows) + "\n", conductors, posts


def check_layout(calc, work, env):
    """A layout's drawing keeps its own coordinates, each kind of metal on
    its own layer, all inside the sheet."""
    text, conductors, posts = l_layout()
    with open(os.path.join(work, "patio.csv"), "w", encoding="utf-8") as f:
        f.write(text)
    sheet = os.path.join(work, "trazados.csv")
    with open(sheet, "w", encoding="utf-8") as f:
        f.write("proyecto;estratos;profundidad;rho1;rho2;espesor1;corriente_malla;trazado\n"
                "Patio en L;2;0,5;300;100;6,096;744,8;patio.csv\n")
    plans = os.path.join(work, "planos-trazado")
    run = subprocess.run([calc, sheet, "--dxf", plans, "-o", os.path.join(work, "trazados-salida.csv")], env=env,
                         capture_output=True, text=True)
    check(run.returncode == 0, f"zendrilo-calc ended with {run.returncode}: {run.stderr}")
    [file] = os.listdir(plans)
    doc = ezdxf.readfile(os.path.join(plans, file))
    check(not doc.audit().has_errors, f"{file}: the audit found errors")
    check(LAYERS | {"METAL-CERCO", "CERCO", "CERCO-CERCO"} <= {layer.dxf.name for layer in doc.layers},
          f"{file}: layers missing")
    msp = doc.modelspace()
    ends = lambda e: (round(e.dxf.start[0], 9), round(e.dxf.start[1], 9), round(e.dxf.end[0], 9), round(e.dxf.end[1], 9))
    found = sorted(ends(e) for e in msp.query('LINE[layer=="CONDUCTORES"]'))
    check(found == sorted(tuple(float(v) for v in c) for c in conductors), f"{file}: grid conductors {found[:4]}...")
    rods = sorted((c.dxf.center[0], c.dxf.center[1]) for c in msp.query('CIRCLE[layer=="BARRAS"]'))
    check(rods == sorted((float(x), float(y)) for x, y in L_CORNERS), f"{file}: rods at {rods}")
    check(len(msp.query('LINE[layer=="METAL-CERCO"]')) == 1, f"{file}: the fence's buried conductor is missing")
    check(len(msp.query('CIRCLE[layer=="METAL-CERCO"]')) == len(posts), f"{file}: not every post is drawn")
    check(len(msp.query('LINE[layer=="CERCO-CERCO"]')) == 6, f"{file}: not every fence line of the fence is drawn")
    check(len(msp.query('LINE[layer=="CERCO"]')) == 1, f"{file}: the grid's fence line is not drawn")
    rotulo = " ".join(t.dxf.text for t in msp.query('TEXT[layer=="ROTULO"]'))
    check("Origen: el del trazado" in rotulo, f"{file}: the origin is not the layout's")
    texts = [t.dxf.text for t in msp.query('TEXT[layer=="TEXTOS"]')]
    check(any(t.startswith("LC 1.575,00 m, A 4.900,00 m²") for t in texts), f"{file}: no LC and A in {texts}")
    check_sheet(file, doc)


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
            check_rods(file, doc, rods)
            check_texts(file, doc, name)
            check_legend(file, doc, rods)
            check_sheet(file, doc)

        check_layout(calc, work, env)

        # A second run does not replace them unless asked.
        again = subprocess.run([calc, sheet, "--dxf", plans, "-o", os.path.join(work, "otra.csv")], env=env,
                               capture_output=True, text=True)
        check(again.returncode == 1, "a second run without --reemplazar did not report the existing drawings")
        with open(os.path.join(work, "otra.csv"), encoding="utf-8") as out:
            check("ya existe (use --reemplazar para reemplazarlo)" in out.read(), "no row says the plan exists")
    print(f"{len(CASES)} drawings read back")


main()
