#!/bin/sh
# The installed program started as the desktop menu starts it, by its
# entry's Exec line: the design window appears maximised, a message box
# is captioned "Zendrilo", and closing the window ends it with status 0.
# Then as the file manager starts it for a design file: the window opens
# with that file, named in its caption.
# Usage (inside with_desktop.sh): installed_window_test.sh DESKTOP_FILE
set -eu
desktop_file=$1
test_name=installed_window_test
. "$(dirname "$0")/../xvfb/window_helpers.sh"
title="Producto  Zendrilo"

entry_exec=$(sed -n 's/^Exec=//p' "$desktop_file")
[ -n "$entry_exec" ] || fail "no Exec line in $desktop_file"
# From the menu, %f stands for no file.
exec_line=$(echo "$entry_exec" | sed 's/ *%f//')
log=$(mktemp)
sh -c "exec $exec_line" >"$log" 2>&1 &
app=$!

within 400 "the design window did not appear" found_window --onlyvisible --name "^$title\$"
design=$window
within 100 "the design window is not maximised" maximised "$design"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ "$(window_class "$design")" = "$wm_class" ] ||
    fail "the window class is '$(window_class "$design")', the desktop entry's StartupWMClass '$wm_class'"

# A letter typed into the depth field is refused in the plain message box,
# captioned with the application title.
xdotool windowactivate --sync "$design" 2>/dev/null || xdotool windowfocus --sync "$design"
sleep 0.3
xdotool key --clearmodifiers a
within 100 "no message box captioned \"Zendrilo\" appeared" found_window --onlyvisible --name '^Zendrilo$'
box=$window
xdotool key --window "$box" Return 2>/dev/null || xdotool key Return
within 100 "the message box did not close" sh -c "! xdotool search --onlyvisible --name '^Zendrilo\$' >/dev/null 2>&1"

wmctrl -i -c "$design"
within 100 "the program did not end after its design window closed" program_ended
status=0
wait "$app" || status=$?
[ $status -eq 0 ] || fail "exit status $status: $(cat "$log")"

# A design file given as the file manager gives it, for %f.
folder=$(mktemp -d)
cat >"$folder/malla-norte.zendrilo" <<'DESIGN'
{
  "formato": "zendrilo-diseno",
  "version": 1,
  "simbolo_decimal": ",",
  "campos": {
    "profundidad": "0,6", "largo": "20", "conductores_largo": "9", "ancho": "10", "conductores_ancho": "5",
    "estratos": "2", "rho1": "100", "rho2": "300", "rho3": "", "rho4": "", "espesor1": "2", "espesor2": "",
    "espesor3": "", "dosis": "14"
  },
  "estratos_mostrados": 2,
  "dosis_seleccionada": "14",
  "informe": {"proyecto": "", "cliente": "", "ubicacion": "", "elaborado_por": ""},
  "seguridad": {"incluir": false, "corriente_malla": "", "tiempo_despeje": "0,5", "rho_superficial": "",
                "espesor_superficial": "", "peso": "50", "conductor": "2/0"}
}
DESIGN
file_line=$(echo "$entry_exec" | sed "s|%f|'$folder/malla-norte.zendrilo'|")
sh -c "exec $file_line" >"$log" 2>&1 &
app=$!
within 400 "the design window did not open the file" found_window --onlyvisible --name "^malla-norte\\.zendrilo .+ $title\$"
wmctrl -i -c "$window"
within 100 "the program did not end after its design window closed" program_ended
status=0
wait "$app" || status=$?
[ $status -eq 0 ] || fail "exit status $status with a file: $(cat "$log")"
rm -rf "$log" "$folder"
echo "installed_window_test: '$exec_line' showed the design window maximised and a box captioned Zendrilo, exit 0;" \
    "'$file_line' opened the design"
