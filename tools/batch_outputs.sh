#!/bin/sh
# Everything zendrilo-calc prints and writes for a fixed set of inputs, in
# one folder, so that two builds can be compared with `diff -r` before and
# after a change that must not change behaviour:
#   sh tools/batch_outputs.sh build/cli/zendrilo-calc /tmp/before
#   (change, rebuild)
#   sh tools/batch_outputs.sh build/cli/zendrilo-calc /tmp/after
#   diff -r /tmp/before /tmp/after
# Reports are kept as their text and their pages' images (pdftotext,
# pdftoppm), since a PDF's bytes hold the time it was made.
set -eu
calc=$(realpath "$1")
out=$2
here=$(cd "$(dirname "$0")/.." && pwd)
corpus=$here/tests/fuzz/corpus
rm -rf "$out"
mkdir -p "$out/batch" "$out/analysis" "$out/sheets" "$out/designs" "$out/soil" "$out/work"
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen

# One run: its standard output, standard error and exit status in $out/$name.
run() {
    name=$1
    shift
    status=0
    "$calc" "$@" >"$out/$name.out" 2>"$out/$name.err" </dev/null || status=$?
    echo "$status" >"$out/$name.status"
}

run help --help
run version --version
run no-such-file /no/such/file.csv
run bad-option --no-such-option
run bad-decimal --decimal xx "$corpus/calc_sheets/punto-seguridad.csv"

for f in "$corpus"/calc_batch/*; do
    run "batch/$(basename "$f").coma" --decimal , --separator ';' "$f"
    run "batch/$(basename "$f").punto" --decimal . --separator , "$f"
done
for f in "$corpus"/calc_sheets/*; do
    case $f in *punto*) opts="--decimal . --group ," ;; *) opts="--decimal , --group ." ;; esac
    # shellcheck disable=SC2086
    run "sheets/$(basename "$f")" $opts "$f"
done
# The design-file corpus's first byte chooses the fuzzer's symbols; the
# rest is the file. Run from the work folder so messages name it alike.
cd "$out/work"
for f in "$corpus"/design_file/*; do
    tail -c +2 "$f" >d.zendrilo
    run "designs/$(basename "$f")" --decimal , d.zendrilo
done
cd "$here"
for f in "$corpus"/soil_csv/*; do
    run "soil/$(basename "$f").coma" --decimal , --terreno "$f"
    run "soil/$(basename "$f").punto" --decimal . --terreno "$f"
done
run soil/ejemplo-diseno --decimal , "$here/docs/ejemplo.zendrilo"

# A mixed batch: reports and saved designs for the sheets and the example design.
run mixed --decimal , --group . --informe "$out/work/informes" --guardar-disenos "$out/work/disenos" \
    "$corpus/calc_sheets/coma-hojas-del-aviso.csv"
run mixed-design --decimal , --informe "$out/work/informes" --guardar-disenos "$out/work/disenos" \
    "$here/docs/ejemplo.zendrilo" "$here/docs/ejemplo.zendrilo"
run mixed-columns --decimal , "$corpus/calc_sheets/coma-hojas-del-aviso.csv" "$here/docs/ejemplo.zendrilo"
run mixed-again --decimal , --group . --informe "$out/work/informes" "$corpus/calc_sheets/coma-hojas-del-aviso.csv"
run mixed-replace --decimal , --group . --reemplazar --informe "$out/work/informes" \
    "$corpus/calc_sheets/coma-hojas-del-aviso.csv"
# The numerical analysis with its reports, saved designs and DXF plans,
# on both sheets with a safety study.
for f in "$corpus"/calc_sheets/*; do
    case $f in *punto*) opts="--decimal . --group ,";; *) opts="--decimal , --group .";; esac
    # shellcheck disable=SC2086
    run "analysis/$(basename "$f")" $opts --analisis --elemento 2 --paso-malla 1 --informe "$out/work/informes" \
        --guardar-disenos "$out/work/disenos" --dxf "$out/work/planos" --reemplazar "$f"
done
mkdir -p "$out/pdf" "$out/saved" "$out/dxf"
for plan in "$out"/work/planos/*; do
    [ -e "$plan" ] || continue
    cp "$plan" "$out/dxf/"
done
for pdf in "$out"/work/informes/*.pdf; do
    [ -e "$pdf" ] || continue
    name=$(basename "$pdf" .pdf)
    pdftotext -layout "$pdf" "$out/pdf/$name.txt"
    pdftoppm -r 40 -png "$pdf" "$out/pdf/$name"
done
for design in "$out"/work/disenos/*; do
    [ -e "$design" ] || continue
    cp "$design" "$out/saved/"
done
rm -rf "$out/work"
echo "$(find "$out" -type f | wc -l) files in $out"
