#!/usr/bin/env bash
# Tests of the Windows build under Wine, on this Debian machine:
#
#   bash scripts/tests-windows.sh                       build (scripts/windows.sh), then test
#   bash scripts/tests-windows.sh --sans-construction   test the programs already in build-windows/
#   bash scripts/tests-windows.sh --capture FICHIER.png also keep the desktop program's screenshot
#
# Runs only when the cache of scripts/windows.sh is complete (it takes half an hour or more to
# build, once): without it, says so and ends with success, testing nothing. What it checks, in a
# Wine prefix made for the run in a temporary folder and removed at the end:
#   1. tirolan-cli.exe on the demo school, kept in a folder named « Collège Émile-Zola »: the
#      tree, the comments log, the five branch exports, the comparison with the later export and
#      its CSV, byte for byte as the Linux build's tirolan-cli gives them (paths relative, then
#      absolute Windows paths); no private folder left in the temporary folder.
#   2. The core's test programs (tests/core/), which need no display.
#   3. The setup: silent install (/S), tirolan-cli.exe run from the installation folder, which it
#      leaves untouched (its files go to %APPDATA%), silent uninstall that leaves those files.
#   4. tirolan.exe under Xvfb with the demo school given on its command line: its main window
#      shows the school; closed, it leaves its placement in the registry key "Software\Zelmor
#      Dev\Zelmor Tirolan" ("PosX", "PosY", "Width", "Height"), and its options next to itself
#      (a portable copy).
#
# Environment: TIROLAN_CACHE_WINDOWS (as scripts/windows.sh), TIROLAN_CONSTRUCTION_LINUX (the Linux
# build whose tirolan-cli gives the reference, default build/).
set -uo pipefail
cd "$(dirname "$0")/.."
racine=$PWD

CACHE=${TIROLAN_CACHE_WINDOWS:-$HOME/.cache/tirolan-windows}
RECETTE=$(sed -n 's/^RECETTE="\(.*\)"$/\1/p' scripts/windows.sh)
LINUX=${TIROLAN_CONSTRUCTION_LINUX:-$racine/build}
WIN=$racine/build-windows

construire=oui capture=
while [ $# -gt 0 ]; do
  case $1 in
    --sans-construction) construire=non ;;
    --capture) capture=$(realpath -m "$2"); shift ;;
    -h|--aide|--help) sed -n '2,/^set -uo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "tests-windows.sh : option inconnue « $1 » (voir --aide)" >&2; exit 2 ;;
  esac
  shift
done

if ! { [ -f "$CACHE/tirolan-cache.version" ] && [ "$(head -n 1 "$CACHE/tirolan-cache.version")" = "$RECETTE" ]; }; then
  printf '\n==> tests Windows : IGNORÉS — le cache %s n'"'"'est pas construit sur cette machine.\n' "$CACHE"
  printf '    Pour les faire : bash scripts/windows.sh --cache-seulement (une fois, une demi-heure ou plus),\n'
  printf '    puis bash scripts/tests-windows.sh\n'
  exit 0
fi

debut=$SECONDS
if [ $construire = oui ]; then
  bash scripts/windows.sh || { echo "tests-windows.sh : la construction pour Windows a échoué" >&2; exit 1; }
fi
version=$(sed -n 's/^project(Tirolan VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
portable=$WIN/paquet/Tirolan-$version-win64
for f in "$LINUX/tirolan-cli" "$WIN/tirolan-cli.exe" "$portable/tirolan-cli.exe" "$portable/tirolan.exe" \
         "$WIN/Tirolan-$version-setup.exe"; do
  [ -f "$f" ] || { echo "tests-windows.sh : $f manque (construction Linux : build/, Windows : scripts/windows.sh)" >&2; exit 1; }
done

echecs=0
reussi() { printf '    ok     %s\n' "$*"; }
echoue() { printf '    ÉCHEC  %s\n' "$*"; echecs=$((echecs + 1)); }
etape() { printf '\n==> %s\n' "$*"; }

travail=$(mktemp -d "${TMPDIR:-/tmp}/tirolan-wine.XXXXXX")
xvfb_pid=
nettoyer() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  WINEPREFIX=$travail/prefixe wineserver -k 2>/dev/null
  rm -rf "$travail"
}
trap nettoyer EXIT

# Wine: a prefix of its own, quiet, without the .NET and HTML installers it would offer, and
# arguments read as UTF-8 (a Unix locale "C" would spoil « Émile »). Wine passes no QT_*
# variable to Windows programs: WINEQT_X reaches them as QT_X.
export WINEPREFIX=$travail/prefixe WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
export LC_ALL=C.UTF-8
unset DISPLAY
etape "préfixe Wine dans $WINEPREFIX"
wine wineboot --init >"$travail/wineboot.log" 2>&1
wineserver -w
[ -d "$WINEPREFIX/drive_c/windows" ] || { cat "$travail/wineboot.log" >&2; echo "tests-windows.sh : wineboot a échoué" >&2; exit 1; }
# Wine 8 makes a prefix that says it is Windows 7: the setup refuses it (Qt 6 needs Windows 8 or
# later), as it would on a real Windows 7. The programs are tested on the Windows 10 they target.
wine winecfg -v win10 >/dev/null 2>&1
wineserver -w
windows() { winepath -w "$1" 2>/dev/null; }
unix() { winepath -u "$1" 2>/dev/null; }
appdata=$(unix "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')")
temp_windows=$(unix "$(wine cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')")

# --- 1. The command line on the demo school ---------------------------------------------------
etape "1. tirolan-cli.exe sur l'école de démonstration, comparé à tirolan-cli sous Linux"
ecole="$travail/Collège Émile-Zola"
mkdir -p "$ecole/plus_tard"
cp samples/ExportXML_*.zip samples/sts_emp_*.xml "$ecole/"
cp samples/plus_tard/* "$ecole/plus_tard/"
sts=$(basename "$(ls "$ecole"/sts_emp_*.xml | head -n 1)")
sorties=(eleves.csv groupes.csv professeurs.csv administratifs.csv autres.csv)

# demo FOLDER PROGRAM...: the import with its tree, comments and five exports, then the
# comparison with the later export, from FOLDER, with paths relative to it.
demo() {
  local dossier=$1; shift
  mkdir -p "$dossier"
  cp data/DisciplinesOuFonctions.csv "$dossier/"
  (cd "$dossier" &&
    "$@" --codes DisciplinesOuFonctions.csv --date-du-jour 01/09/2026 \
      --eleves "../Collège Émile-Zola/ExportXML_ElevesSansAdresses.zip" --sts "../Collège Émile-Zola/$sts" \
      --arbre --commentaires \
      --exporter "Elèves=eleves.csv" --exporter "Groupes interclasses=groupes.csv" \
      --exporter "Professeurs=professeurs.csv" --exporter "Administratifs=administratifs.csv" \
      --exporter "?=autres.csv" >arbre-et-commentaires.txt 2>erreurs.txt
    echo $? >code.txt
    "$@" --codes DisciplinesOuFonctions.csv --date-du-jour 01/12/2026 \
      --eleves "../Collège Émile-Zola/plus_tard/ExportXML_ElevesSansAdresses.zip" \
      --comparer "../Collège Émile-Zola/ExportXML_ElevesSansAdresses.zip" \
      --exporter-changements changements.csv --changements >comparaison.txt 2>erreurs-comparaison.txt
    echo $? >code-comparaison.txt)
}
demo "$travail/linux" "$LINUX/tirolan-cli"
# The portable copy's program: the DLLs it needs are beside it, as the user gets it.
demo "$travail/windows" wine "$portable/tirolan-cli.exe"

for f in "${sorties[@]}" changements.csv; do
  if cmp -s "$travail/linux/$f" "tests/data/ecole_demo/$f"; then :; else
    echoue "la référence Linux $f diffère de tests/data/ecole_demo/$f"
  fi
done
# The comments log names the files loaded by their full paths, each system's own: Z:\tmp\… under
# Wine for /tmp/… on Linux. Those paths are written back in the Linux form before comparing; every
# other byte must be the same.
chemins_linux() {
  perl -CSD -pe 's{\b[Zz]:([\\/][^"]*)}{ (my $c = $1) =~ tr{\\}{/}; $c }ge' "$1"
}
for f in "${sorties[@]}" arbre-et-commentaires.txt erreurs.txt code.txt changements.csv comparaison.txt \
         erreurs-comparaison.txt code-comparaison.txt; do
  if [ ! -f "$travail/windows/$f" ]; then
    echoue "$f : pas écrit sous Windows"
  elif cmp -s "$travail/linux/$f" "$travail/windows/$f"; then
    reussi "$f identique ($(wc -c <"$travail/windows/$f") octets)"
  elif case $f in *.txt) cmp -s "$travail/linux/$f" <(chemins_linux "$travail/windows/$f") ;; *) false ;; esac; then
    reussi "$f identique, les chemins de fichier écrits à la manière de Windows ($(grep -c 'Z:' "$travail/windows/$f") lignes)"
  else
    echoue "$f diffère :"
    diff "$travail/linux/$f" "$travail/windows/$f" | head -n 20 | sed 's/^/           /'
  fi
done
[ "$(cat "$travail/windows/code.txt")" = 0 ] || echoue "tirolan-cli.exe : statut $(cat "$travail/windows/code.txt")"
grep -q "Changement de classe : M. LESETTE Paul (5421068360D) : 3E 1 → 3E 2" "$travail/windows/comparaison.txt" &&
  reussi "comparaison : le changement de classe de Paul LESETTE" || echoue "comparaison : le changement de classe de Paul LESETTE manque"

# The same school by absolute Windows paths: Z:\…\Collège Émile-Zola\…, read through libzip and
# written into a folder of that name.
mkdir -p "$ecole/exports"
(cd "$travail/windows" && wine "$portable/tirolan-cli.exe" --codes DisciplinesOuFonctions.csv --date-du-jour 01/09/2026 \
   --eleves "$(windows "$ecole/ExportXML_ElevesSansAdresses.zip")" --sts "$(windows "$ecole/$sts")" \
   --exporter "Elèves=$(windows "$ecole/exports")\\eleves.csv" \
   --exporter "Professeurs=$(windows "$ecole/exports")\\professeurs.csv" >/dev/null 2>"$travail/erreurs-absolus.txt")
for f in eleves.csv professeurs.csv; do
  if cmp -s "$ecole/exports/$f" "$travail/linux/$f"; then
    reussi "chemins absolus $(windows "$ecole/exports")\\$f identique"
  else
    echoue "chemins absolus : $f absent ou différent ($(head -c 300 "$travail/erreurs-absolus.txt"))"
  fi
done
restes=$(find "$temp_windows" -maxdepth 1 -name 'tirolan-*' 2>/dev/null | wc -l)
[ "$restes" = 0 ] && reussi "aucun dossier privé laissé dans %TEMP%" || echoue "$restes dossiers privés laissés dans $temp_windows"

# --- 2. The core's test programs --------------------------------------------------------------
etape "2. programmes de test du cœur sous Wine"
# The Qt and MinGW DLLs of the cache; the test programs find their data by the Linux paths they
# were built with, which Wine reads on drive Z: from a current folder on Z:.
export WINEPATH="$(windows "$CACHE/bin");$(windows "$WIN")"
export WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1
n=0
for src in tests/core/*/tst_*.cpp; do
  nom=$(basename "$src" .cpp)
  exe=$(find "$WIN/tests" -name "$nom.exe" | head -n 1)
  if [ -z "$exe" ]; then
    echoue "$nom.exe n'a pas été construit"
    continue
  fi
  n=$((n + 1))
  journal=$travail/$nom.log
  (cd "$(dirname "$exe")" && timeout 900 wine "$exe" >"$journal" 2>&1)
  statut=$?
  bilan=$(grep -a '^Totals:' "$journal" | tail -n 1 | tr -d '\r')
  if [ $statut -eq 0 ]; then
    reussi "$nom : $bilan"
  else
    echoue "$nom (statut $statut) : $bilan"
    grep -a -E '^(FAIL|   Loc)' "$journal" | head -n 12 | tr -d '\r' | sed 's/^/           /'
  fi
  grep -a '^SKIP' "$journal" | tr -d '\r' | sed 's/^/           /'
done
unset WINEPATH WINEQT_QPA_PLATFORM WINEQT_FORCE_STDERR_LOGGING

# --- 3. The setup -----------------------------------------------------------------------------
etape "3. installation silencieuse, tirolan-cli.exe installé, désinstallation silencieuse"
wine "$WIN/Tirolan-$version-setup.exe" /S >"$travail/setup.log" 2>&1
wineserver -w
installe=
for d in "$(unix 'C:\Program Files\Tirolan')" "$(unix "$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')")/Programs/Tirolan"; do
  [ -f "$d/tirolan-cli.exe" ] && installe=$d
done
if [ -z "$installe" ]; then
  echoue "l'installation silencieuse n'a pas mis tirolan-cli.exe en place"
else
  reussi "installé dans $(windows "$installe")"
  for f in tirolan.exe tirolan-cli.exe desinstaller-tirolan.exe Qt6Core.dll platforms/qwindows.dll qt.conf \
           DisciplinesOuFonctions.csv; do
    [ -f "$installe/$f" ] || echoue "installé : $f manque"
  done
  [ -f "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tirolan.lnk" ] ||
    [ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tirolan.lnk" ] &&
    reussi "entrée du menu Démarrer" || echoue "pas d'entrée Tirolan.lnk dans le menu Démarrer"
  avant=$(cd "$installe" && find . -type f | sort | md5sum)
  mkdir -p "$travail/installe"
  (cd "$travail/installe" && wine "$installe/tirolan-cli.exe" --date-du-jour 01/09/2026 \
     --eleves "../Collège Émile-Zola/ExportXML_ElevesSansAdresses.zip" --sts "../Collège Émile-Zola/$sts" \
     --exporter "Elèves=eleves.csv" --exporter "Groupes interclasses=groupes.csv" \
     --exporter "Professeurs=professeurs.csv" --exporter "Administratifs=administratifs.csv" \
     --exporter "?=autres.csv" >sortie.txt 2>erreurs.txt)
  for f in "${sorties[@]}"; do
    cmp -s "$travail/installe/$f" "$travail/linux/$f" && reussi "installé : $f identique" ||
      echoue "installé : $f absent ou différent ($(head -c 300 "$travail/installe/erreurs.txt"))"
  done
  apres=$(cd "$installe" && find . -type f | sort | md5sum)
  [ "$avant" = "$apres" ] && reussi "rien d'écrit dans le dossier d'installation" ||
    echoue "le dossier d'installation a changé"
  perso="$appdata/Zelmor Dev/Zelmor Tirolan"
  [ -f "$perso/DisciplinesOuFonctions.csv" ] && reussi "table des codes copiée dans %APPDATA%\\Zelmor Dev\\Zelmor Tirolan" ||
    echoue "pas de table des codes dans $perso"
  wine "$installe/desinstaller-tirolan.exe" /S >"$travail/desinstallation.log" 2>&1
  wineserver -w
  # The uninstaller copies itself to the temporary folder and runs from there: waited for above.
  if [ -e "$installe" ]; then
    echoue "désinstallation : il reste $(cd "$installe" && find . | head -n 5 | tr '\n' ' ')"
  else
    reussi "désinstallé : $(windows "$installe") n'existe plus"
  fi
  [ -f "$perso/DisciplinesOuFonctions.csv" ] && reussi "les fichiers de l'utilisateur restent après la désinstallation" ||
    echoue "la désinstallation a effacé les fichiers de l'utilisateur"
fi

# --- 4. The desktop program under Xvfb --------------------------------------------------------
etape "4. tirolan.exe sous Xvfb, l'école de démonstration chargée"
if ! command -v Xvfb >/dev/null || ! command -v xwininfo >/dev/null; then
  echoue "Xvfb ou xwininfo manque (paquets xvfb, x11-utils, xdotool : scripts/windows.sh les installe)"
else
  ecran=:$((90 + RANDOM % 100))
  Xvfb "$ecran" -screen 0 1280x800x24 -nolisten tcp >"$travail/xvfb.log" 2>&1 &
  xvfb_pid=$!
  sleep 2
  export DISPLAY=$ecran
  # A window manager, so that the window has its frame and caption as on a desktop.
  wm_pid=
  if command -v openbox >/dev/null; then
    openbox >"$travail/openbox.log" 2>&1 &
    wm_pid=$!
    sleep 1
  fi
  # A portable copy, as the zip unpacks: the program keeps its files next to itself.
  cp -r "$portable" "$travail/portable"
  (cd "$travail/portable" && wine ./tirolan.exe "$(windows "$ecole/ExportXML_ElevesSansAdresses.zip")" \
     "$(windows "$ecole/$sts")" >"$travail/tirolan.log" 2>&1 &)
  # The caption counts the users once the two files are loaded: ":: Zelmor Tirolan V… :: 431
  # utilisateur(s)"; before, it says 0. Each load ends with its message box ("Information",
  # "Avertissement"), answered as the user would, with Entrée.
  # (grep reads to the end: with pipefail, a grep -q that stops early fails the pipe by SIGPIPE.)
  boites() { xwininfo -root -tree 2>/dev/null | grep -E '"(Information|Avertissement|Question)"' >/dev/null; }
  titre=
  for _ in $(seq 1 120); do
    boites && xdotool key Return 2>/dev/null
    titre=$(xwininfo -root -tree 2>/dev/null | grep -o '"[^"]*Tirolan[^"]*:: [1-9][0-9]* utilisateur[^"]*"' | head -n 1)
    [ -n "$titre" ] && break
    sleep 1
  done
  # Then the staff file loads in turn: done when no box is left and the caption has stayed the
  # same for eight seconds (the last box comes a few seconds after the caption's count).
  calme=0
  for _ in $(seq 1 90); do
    [ -n "$titre" ] || break
    if boites; then
      xdotool key Return 2>/dev/null
      calme=0
    else
      nouveau=$(xwininfo -root -tree 2>/dev/null | grep -o '"[^"]*Tirolan[^"]*:: [1-9][0-9]* utilisateur[^"]*"' | head -n 1)
      if [ "$nouveau" = "$titre" ]; then calme=$((calme + 1)); else calme=0; titre=$nouveau; fi
      [ $calme -ge 8 ] && break
    fi
    sleep 1
  done
  if [ -z "$titre" ]; then
    echoue "pas de fenêtre de Tirolan avec l'école chargée après 120 s ($(xwininfo -root -tree 2>/dev/null | grep -o '"[^"]*"' | head -n 5 | tr '\n' ' '))"
  else
    reussi "fenêtre principale : $titre"
    sleep 5 # the tree and the details drawn
    if [ -n "$capture" ]; then
      # The window alone, its frame included: the screen cut around the window's place.
      # (Its caption, read again: the staff file may have been loaded since.)
      id=$(xwininfo -root -tree 2>/dev/null | grep -E '"[^"]*Tirolan[^"]*:: [1-9][0-9]* utilisateur' | head -n 1 |
           awk '{print $1}')
      geo=
      [ -n "$id" ] && geo=$(xwininfo -id "$id" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                                  /^ *Width/ {l=$NF} /^ *Height/ {h=$NF}
                                                  END {t = y > 30 ? 30 : y; print x " " y - t " " l " " h + t}')
      read -r gx gy gl gh <<<"$geo"
      if [ -n "${gh:-}" ] && xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left "$gx" -top "$gy" -width "$gl" -height "$gh" 2>/dev/null |
           pnmtopng >"$capture" 2>/dev/null; then
        reussi "capture : $capture"
      else
        echoue "capture impossible (paquets x11-apps, netpbm)"
      fi
    fi
    # Closed as the user closes it: the placement goes to the registry. (A message box still
    # open would hold the closing back: answered first.)
    for _ in $(seq 1 10); do
      boites || break
      xdotool key Return 2>/dev/null
      sleep 2
    done
    wine taskkill /im tirolan.exe >/dev/null 2>&1
    ferme=non
    for _ in $(seq 1 30); do
      xwininfo -root -tree 2>/dev/null | grep '"[^"]*Tirolan[^"]*utilisateur' >/dev/null || { ferme=oui; break; }
      sleep 1
    done
    if [ $ferme = non ]; then
      echoue "tirolan.exe ne s'est pas fermé à la demande de fermeture : arrêté de force"
      wine taskkill /f /im tirolan.exe >/dev/null 2>&1
    fi
    timeout 120 wineserver -w
    [ -f "$travail/portable/Tirolan.xml" ] && reussi "copie portable : Tirolan.xml écrit à côté de tirolan.exe" ||
      echoue "copie portable : pas de Tirolan.xml à côté de tirolan.exe"
    cle='HKCU\Software\Zelmor Dev\Zelmor Tirolan'
    valeurs=$(wine reg query "$cle" 2>/dev/null | tr -d '\r')
    for v in PosX PosY Width Height; do
      echo "$valeurs" | grep -q "^ *$v *REG_DWORD" && reussi "registre : $cle\\$v $(echo "$valeurs" | sed -n "s/^ *$v *REG_DWORD *//p")" ||
        echoue "registre : $cle\\$v manque"
    done
  fi
  unset DISPLAY
fi

etape "tests Windows : $echecs échec(s), en $((SECONDS - debut)) s"
[ $echecs -eq 0 ]
