#!/usr/bin/env bash
# Writes every output tirolan-cli gives on a fixed set of schools into a folder, so that two
# builds can be compared byte for byte (diff -r): tree dumps, comments logs, the five branch
# exports, comparisons and their CSV, error cases; options on and off.
#
#   tools/sorties_de_reference.sh BUILD SORTIES [ECOLES]
#
# BUILD: a build folder (its tirolan-cli and tools/tirolan-echantillon are used);
# SORTIES: the folder written (emptied first); ECOLES: where the generated schools are kept
# between runs (default /tmp/tirolan-ecoles), made once.
set -uo pipefail
build=$(realpath "$1"); sorties=$2; ecoles=${3:-/tmp/tirolan-ecoles}
racine=$(cd "$(dirname "$0")/.." && pwd)
cli="$build/tirolan-cli"; gen="$build/tools/tirolan-echantillon"
rm -rf "$sorties"; mkdir -p "$sorties"; sorties=$(realpath "$sorties")
mkdir -p "$ecoles"
for n in 3000 50000; do
  [ -d "$ecoles/e$n" ] || "$gen" "$ecoles/e$n" --eleves "$n" --xml >/dev/null
  [ -d "$ecoles/e$n-plus-tard" ] || "$gen" "$ecoles/e$n-plus-tard" --eleves "$n" --evolution 3 --xml >/dev/null
done
if [ ! -d "$ecoles/demo-xml" ]; then
  mkdir -p "$ecoles/demo-xml"
  (cd "$ecoles/demo-xml" && unzip -qo "$racine/samples/ExportXML_ElevesSansAdresses.zip" && unzip -qo "$racine/samples/ExportXML_Structures.zip")
fi
travail=$(mktemp -d); trap 'rm -rf "$travail"' EXIT
cp "$racine/data/DisciplinesOuFonctions.csv" "$travail/"
lance() { # nom, arguments...
  local nom=$1; shift
  (cd "$travail" && rm -f ./*.csv.out && "$cli" --codes "$travail/DisciplinesOuFonctions.csv" --date-du-jour 01/12/2026 "$@" \
      >"$sorties/$nom.sortie" 2>"$sorties/$nom.erreurs"; echo $? >"$sorties/$nom.code")
  for f in "$travail"/*.csv.out; do [ -e "$f" ] && mv "$f" "$sorties/$nom.$(basename "$f" .out)"; done
}
exports=(--exporter "Elèves=$travail/eleves.csv.out" --exporter "Groupes interclasses=$travail/groupes.csv.out"
         --exporter "Professeurs=$travail/profs.csv.out" --exporter "Administratifs=$travail/admin.csv.out"
         --exporter "?=$travail/inconnus.csv.out")
sts() { ls "$1"/sts_emp_*.xml | head -1; }
jeux=(
  "demo|$racine/samples/ExportXML_ElevesSansAdresses.zip|$(sts "$racine/samples")|$racine/samples/plus_tard/ExportXML_ElevesSansAdresses.zip|$(sts "$racine/samples/plus_tard")"
  "demoxml|$ecoles/demo-xml/ElevesSansAdresses.xml|$(sts "$racine/samples")|$racine/samples/plus_tard/ExportXML_ElevesSansAdresses.zip|$(sts "$racine/samples/plus_tard")"
  "e3000|$ecoles/e3000/ExportXML_ElevesSansAdresses.zip|$(sts "$ecoles/e3000")|$ecoles/e3000-plus-tard/ExportXML_ElevesSansAdresses.zip|$(sts "$ecoles/e3000-plus-tard")"
  "e3000xml|$ecoles/e3000/ElevesSansAdresses.xml|$(sts "$ecoles/e3000")|$ecoles/e3000-plus-tard/ElevesSansAdresses.xml|$(sts "$ecoles/e3000-plus-tard")"
  "e50000|$ecoles/e50000/ExportXML_ElevesSansAdresses.zip|$(sts "$ecoles/e50000")|$ecoles/e50000-plus-tard/ExportXML_ElevesSansAdresses.zip|$(sts "$ecoles/e50000-plus-tard")"
  "e50000xml|$ecoles/e50000/ElevesSansAdresses.xml|$(sts "$ecoles/e50000")|$ecoles/e50000-plus-tard/ElevesSansAdresses.xml|$(sts "$ecoles/e50000-plus-tard")"
)
reglages=(
  "defaut|"
  "inverses|--option AccentuerPrenoms=0 --option UtiliserDisciplinesOuFonctions=0 --option TraiterCaseNomPrenom=0 --option TraiterFormatDateDeNaissance=1 --option ConserverLesMajusculesAccentuees=1 --option ImporterElevesActifs=0 --option AjouterEnteteCSV=0"
  "dates|--option TraiterFormatDateDeNaissance=1 --option ConserverLesMajusculesAccentuees=1"
  "cumul|--option CumulerPlusieursBases=1"
)
for j in "${jeux[@]}"; do
  IFS='|' read -r nom eleves stsf ancien ancienSts <<<"$j"
  for r in "${reglages[@]}"; do
    IFS='|' read -r rn ropts <<<"$r"
    case "$nom" in e50000*) [ "$rn" = defaut ] || [ "$rn" = inverses ] || continue ;; esac
    # shellcheck disable=SC2086
    lance "$nom-$rn" $ropts --eleves "$eleves" --sts "$stsf" --arbre --commentaires "${exports[@]}"
    # shellcheck disable=SC2086
    lance "$nom-$rn-comparer" $ropts --eleves "$ancien" --sts "$ancienSts" --comparer "$eleves" --changements \
          --exporter-changements "$travail/changements.csv.out" --comparer-sts "$stsf" --changements \
          --exporter-changements "$travail/changements-sts.csv.out"
  done
done
# The same files loaded twice (cumulation) and the error cases.
lance demo-deux-fois --option CumulerPlusieursBases=1 --eleves "$racine/samples/ExportXML_ElevesSansAdresses.zip" \
      --eleves "$racine/samples/ExportXML_ElevesSansAdresses.zip" --sts "$(sts "$racine/samples")" --sts "$(sts "$racine/samples")" --arbre --commentaires "${exports[@]}"
lance erreur-structures --eleves "$racine/samples/ExportXML_Structures.zip" --arbre --commentaires
lance erreur-sts-comme-eleves --eleves "$(sts "$racine/samples")" --arbre --commentaires
lance erreur-eleves-comme-sts --sts "$ecoles/demo-xml/ElevesSansAdresses.xml" --arbre --commentaires
lance erreur-absent --eleves /nulle/part.zip --sts /nulle/part.xml --commentaires
lance erreur-branche --eleves "$racine/samples/ExportXML_ElevesSansAdresses.zip" --exporter "Personne=$travail/x.csv.out"
lance erreur-vide --exporter "Elèves=$travail/vide.csv.out" --commentaires
head -c 200000 "$ecoles/demo-xml/ElevesSansAdresses.xml" >"$travail/coupe.xml"
lance coupe-eleves --eleves "$travail/coupe.xml" --arbre --commentaires
head -c 40000 "$(sts "$racine/samples")" >"$travail/sts_coupe.xml"
lance coupe-sts --sts "$travail/sts_coupe.xml" --arbre --commentaires
# Paths of the temporary folder are the same text in every run.
sed -i "s#$travail#TRAVAIL#g; s#$ecoles#ECOLES#g; s#$racine#RACINE#g" "$sorties"/*.sortie "$sorties"/*.erreurs 2>/dev/null
echo "$(ls "$sorties" | wc -l) fichiers dans $sorties"
