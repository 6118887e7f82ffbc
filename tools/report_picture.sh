#!/bin/sh
# Renders the README's picture of a report page from a real PDF: a design
# computed by zendrilo-calc --informe, its first two pages turned into PNGs
# by pdftoppm. Run after the test command has built everything.
#   sh tools/report_picture.sh [build/cli/zendrilo-calc]
set -eu
cd "$(dirname "$0")/.."
calc=${1:-build/cli/zendrilo-calc}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/ejemplo.csv" <<'CSV'
estratos;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;rho3;espesor1;espesor2;dosis;proyecto;cliente;ubicacion;elaborado_por;fecha
3;30;20;4;6;50;200;1000;1,5;4;28;Subestación Los Aromos;Eléctrica del Valle S.A.;Camino a Lampa km 12;Ing. Ana Pérez;16-12-2026
CSV
LC_ALL=es_CL.UTF-8 "$calc" --decimal , "$work/ejemplo.csv" --informe "$work/informes" >/dev/null
# The one report of the one row, whatever its name.
set -- "$work"/informes/*.pdf
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "report_picture: expected one report in $work/informes" >&2
    exit 1
fi
pdf=$1
pdftoppm -png -r 80 -f 1 -l 2 "$pdf" "$work/pagina"
cp "$work/pagina-1.png" docs/informe-pagina-1.png
cp "$work/pagina-2.png" docs/informe-pagina-2.png
echo "docs/informe-pagina-1.png docs/informe-pagina-2.png from $(basename "$pdf")"
