#!/bin/sh
# Renders the README's pictures of a report from a real PDF: a design
# computed by zendrilo-calc --informe under Chile's regional settings (a
# comma decimal, a point grouping symbol), with the safety study (the grid
# current from the fault, the conductor, rods at the corners), reviewed and
# analysed numerically, its pages
# turned into PNGs by pdftoppm. Run after the test command has built
# everything (it needs localedef from the locales package).
#   sh tools/report_picture.sh [build/cli/zendrilo-calc]
set -eu
cd "$(dirname "$0")/.."
calc=${1:-build/cli/zendrilo-calc}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/locales"
localedef -i es_CL -f UTF-8 "$work/locales/es_CL.UTF-8" >/dev/null 2>&1 || true
[ -f "$work/locales/es_CL.UTF-8/LC_NUMERIC" ] || { echo "report_picture: localedef could not make es_CL.UTF-8" >&2; exit 1; }
cat >"$work/ejemplo.csv" <<'CSV'
estratos;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;rho3;espesor1;espesor2;dosis;proyecto;cliente;ubicacion;elaborado_por;fecha;revisado_por;aprobado_por;revision;corriente_falla;factor_division;relacion_xr;rho_superficial;espesor_superficial;peso;diametro_conductor;barras;barras_largo
3;30;20;4;6;50;200;1000;1,5;4;28;Subestación Los Aromos;Eléctrica del Valle S.A.;Camino a Lampa km 12;Ing. Ana Pérez;16-12-2026;Ing. Luis Soto;Ing. María Rojas;B: emitido para construcción;2500;0,6;10;2500;0,1;70;2/0;esquinas;3
CSV
LOCPATH="$work/locales" LC_ALL=es_CL.UTF-8 "$calc" "$work/ejemplo.csv" --analisis --informe "$work/informes" >/dev/null
# The one report of the one row, whatever its name.
set -- "$work"/informes/*.pdf
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "report_picture: expected one report in $work/informes" >&2
    exit 1
fi
pdf=$1
rm -f docs/informe-pagina-*.png
pdftoppm -png -r 80 "$pdf" "$work/pagina"
for page in "$work"/pagina-*.png; do
    number=${page##*-}
    cp "$page" "docs/informe-pagina-${number#0}"
done
ls docs/informe-pagina-*.png
