#!/usr/bin/env bash
# Windows (x86-64) build of Tirolan from this Debian 12 machine, with MinGW-w64.
#
#   bash scripts/windows.sh                    cache if missing, then build, then packages
#   bash scripts/windows.sh --cache-seulement  only the cache
#   bash scripts/windows.sh --sans-paquet      cache if missing, then build
#   bash scripts/windows.sh --paquet-seulement only the packages, from an existing build
#
# Stages:
#   cache  — once per machine: the Debian packages the cross build needs (installed only when
#            missing), then zlib, libzip, libqrencode and Qt 6 (qtbase, from Debian's own source package,
#            the same version as the build machine's Qt whose tools the build runs) built for
#            x86_64-w64-mingw32 into the cache folder, with the MinGW run-time DLLs and Qt's
#            French translation. A stamp file holding the recipe's version marks a complete
#            cache; change RECETTE below whenever the way the cache is built changes.
#   build  — Tirolan configured with cmake/mingw-w64-x86_64.cmake against the cache, in
#            build-windows/.
#   paquet — build-windows/Tirolan-VERSION-setup.exe (NSIS) and Tirolan-VERSION-win64.zip
#            (portable copy), holding only the DLLs and plug-ins the programs need.
#
# Environment: TIROLAN_CACHE_WINDOWS (the cache, default ~/.cache/tirolan-windows),
# TIROLAN_TRAVAIL_WINDOWS (sources and build folders of the cache, removed once it is
# complete; default: the cache's name followed by ".travail"), TIROLAN_JOBS (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$PWD

RECETTE="tirolan-windows-cache 2"
CACHE=${TIROLAN_CACHE_WINDOWS:-$HOME/.cache/tirolan-windows}
TRAVAIL=${TIROLAN_TRAVAIL_WINDOWS:-$CACHE.travail}
JOBS=${TIROLAN_JOBS:-2}
TRIPLET=x86_64-w64-mingw32
CHAINE=$racine/cmake/mingw-w64-x86_64.cmake
CONSTRUCTION=$racine/build-windows
TAMPON=$CACHE/tirolan-cache.version
# The heavy builds yield to whatever else runs on the machine.
NICE=(nice -n 10)

faire_cache=oui faire_build=oui faire_paquet=oui
for a in "$@"; do
  case $a in
    --cache-seulement) faire_build=non faire_paquet=non ;;
    --sans-paquet) faire_paquet=non ;;
    --paquet-seulement) faire_cache=non faire_build=non ;;
    -h|--aide|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "windows.sh : option inconnue « $a » (voir --aide)" >&2; exit 2 ;;
  esac
done

etape() { printf '\n==> %s\n' "$*"; }
info() { printf '    %s\n' "$*"; }
echec() { printf 'windows.sh : %s\n' "$*" >&2; exit 1; }
duree() { local s=$(( SECONDS - $1 )); printf '%d min %02d s' $((s / 60)) $((s % 60)); }

sudo_=()
[ "$(id -u)" -ne 0 ] && sudo_=(sudo)

version_tirolan() {
  sed -n 's/^project(Tirolan VERSION \([0-9.]*\).*/\1/p' "$racine/CMakeLists.txt"
}

# --------------------------------------------------------------------------------------------
# Stage "cache"
# --------------------------------------------------------------------------------------------

cache_complet() {
  [ -f "$TAMPON" ] && [ "$(head -n 1 "$TAMPON")" = "$RECETTE" ]
}

# The Debian packages of the whole Windows build, installed only when missing.
installer_paquets() {
  local paquets=(
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-tools libz-mingw-w64-dev
    cmake ninja-build perl xz-utils dpkg-dev
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    wine wine64 nsis zip
    # The tests under Wine (scripts/tests-windows.sh): the desktop program on a virtual screen,
    # its screenshot, and fonts for Wine to draw its texts with.
    xvfb openbox xdotool x11-utils x11-apps netpbm fonts-wine fonts-liberation
  )
  local manquants=() p
  for p in "${paquets[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || manquants+=("$p")
  done
  if [ ${#manquants[@]} -eq 0 ]; then
    info "paquets Debian : tous présents"
    return
  fi
  info "paquets Debian à installer : ${manquants[*]}"
  "${sudo_[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_[@]}" apt-get install -y --no-install-recommends "${manquants[@]}"
}

# The Debian mirror the machine already uses for its distribution, read from its sources
# (deb822 .sources files or one-line .list files). Prints "URI|Signed-By" or nothing.
miroir_debian() {
  local code=$1 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v code="$code" '
      function fin() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " code " ") && comps ~ /(^| )main( |$)/ && uri != "")
          { print uri "|" signe; trouve = 1; exit }
        types = suites = comps = uri = signe = ""
      }
      /^[ \t]*$/ { fin(); next }
      /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
      /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
      /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
      /^URIs:/ { sub(/^URIs:[ \t]*/, ""); split($0, u, /[ \t]+/); uri = u[1] }
      /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); signe = $0 }
      END { if (!trouve) fin() }
    ' "$f"
  done | head -n 1 | grep . && return
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v code="$code" '$1 == "deb" {
        i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        if ($(i + 1) == code) { for (j = i + 2; j <= NF; j++) if ($j == "main") { print $i "|"; exit } }
      }' "$f"
  done | head -n 1
}

# apt-get source needs a deb-src entry: one is added beside the machine's Debian source list,
# on the same mirror, when apt knows no source package yet.
ajouter_deb_src() {
  if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then
    info "sources Debian (deb-src) : déjà connues d'apt"
    return
  fi
  local code
  # shellcheck source=/dev/null
  code=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  if grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list ||
     grep -qsE '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources; then
    info "une entrée deb-src existe : mise à jour des listes d'apt"
  else
    local m uri signe
    m=$(miroir_debian "$code")
    uri=${m%%|*} signe=${m#*|}
    [ -n "$uri" ] || uri=http://deb.debian.org/debian
    if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
      local f=/etc/apt/sources.list.d/debian-src.sources
      info "ajout de $f ($uri $code main)"
      {
        echo "# Debian's source packages (apt-get source), added by Tirolan's scripts/windows.sh."
        echo "Types: deb-src"
        echo "URIs: $uri"
        echo "Suites: $code"
        echo "Components: main"
        [ -z "$signe" ] || echo "Signed-By: $signe"
      } | "${sudo_[@]}" tee "$f" >/dev/null
    else
      local f=/etc/apt/sources.list.d/debian-src.list
      info "ajout de $f (deb-src $uri $code main)"
      printf '# Added by Tirolan'"'"'s scripts/windows.sh for apt-get source.\ndeb-src %s %s main\n' "$uri" "$code" |
        "${sudo_[@]}" tee "$f" >/dev/null
    fi
  fi
  "${sudo_[@]}" apt-get update
  apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base' ||
    echec "apt ne trouve toujours pas le paquet source qt6-base"
}

# apt-get source PAQUET into $TRAVAIL/sources, once; prints the unpacked folder.
source_debian() {
  local paquet=$1 d
  mkdir -p "$TRAVAIL/sources"
  d=$(find "$TRAVAIL/sources" -maxdepth 1 -mindepth 1 -type d -name "$paquet-[0-9]*" | head -n 1)
  if [ -z "$d" ]; then
    (cd "$TRAVAIL/sources" && apt-get source --only-source "$paquet" >&2) || true
    d=$(find "$TRAVAIL/sources" -maxdepth 1 -mindepth 1 -type d -name "$paquet-[0-9]*" | head -n 1)
  fi
  # A mirror may lack the Debian part of a source package (its packaging and patches) while it
  # has the upstream tarball, which apt checked against the package's checksums: the upstream
  # source is then built as it is.
  if [ -z "$d" ]; then
    local orig
    orig=$(find "$TRAVAIL/sources" -maxdepth 1 -name "${paquet}_*.orig.tar.*" | head -n 1)
    if [ -n "$orig" ]; then
      info "$paquet : partie Debian introuvable sur le miroir, source amont $(basename "$orig") utilisée telle quelle" >&2
      tar -xf "$orig" -C "$TRAVAIL/sources" >&2
      d=$(find "$TRAVAIL/sources" -maxdepth 1 -mindepth 1 -type d -name "$paquet-[0-9]*" | head -n 1)
    fi
  fi
  [ -n "$d" ] || echec "apt-get source $paquet n'a rien déballé"
  echo "$d"
}

# Each part of the cache leaves a mark holding the recipe, so that a run stopped half way
# starts again after the last part finished.
fait() { [ -f "$CACHE/.fait-$1" ] && [ "$(cat "$CACHE/.fait-$1")" = "$RECETTE" ]; }
marquer() { echo "$RECETTE" >"$CACHE/.fait-$1"; }

journal() { echo "$CACHE/journaux/$1.log"; }
# What "time" prints after each library's build.
TIMEFORMAT='    fait en %0R s (processeur : %0U s utilisateur, %0S s système)'


# zlib comes from Debian's MinGW package. Only its static library is used: libzip.dll takes it
# in, and Qt has its own copy, so no zlib1.dll is shipped.
construire_zlib() {
  local a=/usr/$TRIPLET/lib/libz.a
  { [ -f "$a" ] && [ -f /usr/$TRIPLET/include/zlib.h ]; } || echec "zlib MinGW absente ($a) : paquet libz-mingw-w64-dev"
  info "zlib : $(dpkg-query -W -f '${Version}' libz-mingw-w64-dev) de Debian, liée statiquement dans libzip.dll"
  marquer zlib
}

# libzip: a DLL that reads and writes deflate archives, nothing else (Tirolan reads only those,
# and every other method or cipher would pull a library of its own into the package).
construire_libzip() {
  local src b
  src=$(source_debian libzip)
  b=$TRAVAIL/build-libzip
  info "libzip : $(basename "$src"), journal dans $(journal libzip)"
  rm -rf "$b"
  time {
    cmake -S "$src" -B "$b" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$CHAINE" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$CACHE" \
      -DBUILD_SHARED_LIBS=ON \
      -DZLIB_INCLUDE_DIR=/usr/$TRIPLET/include -DZLIB_LIBRARY=/usr/$TRIPLET/lib/libz.a \
      -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
      -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
      -DENABLE_WINDOWS_CRYPTO=OFF \
      -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
    "${NICE[@]}" cmake --build "$b" --parallel "$JOBS"
    cmake --install "$b"
  } >"$(journal libzip)" 2>&1 || { tail -n 30 "$(journal libzip)" >&2; echec "libzip : échec (journal : $(journal libzip))"; }
  [ -f "$CACHE/lib/pkgconfig/libzip.pc" ] || echec "libzip : libzip.pc n'a pas été installé"
  marquer libzip
}

# libqrencode: the QR codes of the printed credentials. A static library, linked into the
# programs, so that there is no DLL more to ship; its command-line tools (which need libpng)
# are left out.
construire_qrencode() {
  local src b
  src=$(source_debian qrencode)
  b=$TRAVAIL/build-qrencode
  info "libqrencode : $(basename "$src"), journal dans $(journal qrencode)"
  rm -rf "$b"
  time {
    cmake -S "$src" -B "$b" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$CHAINE" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$CACHE" \
      -DBUILD_SHARED_LIBS=OFF -DWITH_TOOLS=NO -DWITH_TESTS=NO -DWITHOUT_PNG=ON
    "${NICE[@]}" cmake --build "$b" --parallel "$JOBS"
    cmake --install "$b"
  } >"$(journal qrencode)" 2>&1 || { tail -n 30 "$(journal qrencode)" >&2; echec "libqrencode : échec (journal : $(journal qrencode))"; }
  [ -f "$CACHE/lib/pkgconfig/libqrencode.pc" ] || echec "libqrencode : libqrencode.pc n'a pas été installé"
  marquer qrencode
}

# Qt 6 qtbase from Debian's source package: the same version as the build machine's Qt, whose
# moc, rcc and uic the cross build runs. Shared release libraries; Core, Gui, Widgets,
# PrintSupport and Test (the test programs run under Wine); the Windows platform and style
# plug-ins; third-party libraries built in, so that only Qt's own DLLs are shipped.
construire_qtbase() {
  local src b hote
  src=$(source_debian qt6-base)
  hote=$(dpkg-query -W -f '${Version}' qt6-base-dev | sed 's/^[0-9]*://; s/[+~-].*//')
  case $(basename "$src") in
    qt6-base-"$hote"*) ;;
    *) echec "qtbase : la source $(basename "$src") n'est pas la version $hote de qt6-base-dev" ;;
  esac
  b=$TRAVAIL/build-qtbase
  info "qtbase : $(basename "$src") (outils de l'hôte : Qt $hote), journal dans $(journal qtbase)"
  info "         environ 1 000 étapes et une demi-heure de processeur (nice, -j$JOBS)"
  rm -rf "$b"
  mkdir -p "$b"
  # tabletevent off: Debian's tarball leaves out the Wintab headers it needs. direct2d stays
  # on: the windows plug-in does not link without it; only its Direct2D 1.1 paint engine goes.
  local options=(
    -prefix "$CACHE" -xplatform win32-g++ -qt-host-path /usr
    -release -shared -opensource -confirm-license
    -nomake examples -nomake tests
    -no-icu -no-opengl -no-dbus -no-openssl
    -qt-zlib -qt-pcre -qt-harfbuzz -qt-freetype -qt-libpng -qt-libjpeg -no-gif
    -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
    -no-feature-tabletevent -no-feature-direct2d1_1 -no-feature-vulkan
  )
  time {
    echo "configure ${options[*]} -- -DCMAKE_TOOLCHAIN_FILE=$CHAINE"
    (cd "$b" && "$src/configure" "${options[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$CHAINE" \
       -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
    "${NICE[@]}" cmake --build "$b" --parallel "$JOBS"
    cmake --install "$b"
  } >"$(journal qtbase)" 2>&1 || { tail -n 40 "$(journal qtbase)" >&2; echec "qtbase : échec (journal : $(journal qtbase))"; }
  for f in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6PrintSupport.dll bin/Qt6Test.dll \
           plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll; do
    [ -f "$CACHE/$f" ] || echec "qtbase : $f manque dans le cache"
  done
  basename "$src" >"$CACHE/.source-qtbase"
  marquer qtbase
}

# The MinGW run-time DLLs, beside Qt's: Wine and the packages find every DLL in one folder.
copier_runtime() {
  local dll chemin
  for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    chemin=$("$TRIPLET-g++-posix" -print-file-name="$dll")
    [ -f "$chemin" ] || chemin=/usr/$TRIPLET/lib/$dll
    [ -f "$chemin" ] || echec "DLL d'exécution MinGW introuvable : $dll"
    install -m 644 "$chemin" "$CACHE/bin/$dll"
  done
  info "DLL d'exécution MinGW copiées dans $CACHE/bin"
  marquer runtime
}

# Qt's own dialogs in French: .qm files are the same on every system.
copier_traduction() {
  local qm=/usr/share/qt6/translations/qtbase_fr.qm
  [ -f "$qm" ] || echec "$qm manque (paquet qt6-translations-l10n)"
  install -D -m 644 "$qm" "$CACHE/translations/qtbase_fr.qm"
  info "traduction française de Qt : $CACHE/translations/qtbase_fr.qm"
  marquer traduction
}

etape_cache() {
  if cache_complet; then
    etape "cache : complet ($CACHE, « $RECETTE »)"
    # The later stages still need the compilers, NSIS and zip of this machine.
    installer_paquets
    return
  fi
  local debut=$SECONDS
  etape "cache : construction dans $CACHE (travail dans $TRAVAIL)"
  # A cache made by another recipe is started again from nothing.
  local m autre=non
  for m in "$TAMPON" "$CACHE"/.fait-*; do
    [ -f "$m" ] && [ "$(head -n 1 "$m")" != "$RECETTE" ] && autre=oui
  done
  if [ $autre = oui ]; then
    info "cache d'une autre recette : effacé"
    rm -rf "$CACHE" "$TRAVAIL"
  fi
  mkdir -p "$CACHE/journaux" "$TRAVAIL"
  installer_paquets
  ajouter_deb_src
  fait zlib || construire_zlib
  fait libzip || construire_libzip
  fait qrencode || construire_qrencode
  fait qtbase || construire_qtbase
  fait runtime || copier_runtime
  fait traduction || copier_traduction
  {
    echo "$RECETTE"
    echo "qtbase $(cat "$CACHE/.source-qtbase")"
    echo "libzip $(apt-cache showsrc libzip 2>/dev/null | sed -n 's/^Version: //p' | head -n 1)"
    echo "qrencode $(apt-cache showsrc qrencode 2>/dev/null | sed -n 's/^Version: //p' | head -n 1)"
    echo "zlib $(dpkg-query -W -f '${Version}' libz-mingw-w64-dev)"
    echo "compilateur $("$TRIPLET-g++-posix" -dumpversion) ($(dpkg-query -W -f '${Version}' g++-mingw-w64-x86-64-posix))"
  } >"$TAMPON"
  rm -rf "$TRAVAIL"
  info "cache complet en $(duree "$debut") : $(du -sh "$CACHE" | cut -f1)"
  # "times" run in this shell, not in a subshell that has no children of its own.
  local t
  t=$(mktemp)
  times >"$t"
  info "temps de processeur des commandes depuis le début (utilisateur, système) : $(tail -n 1 "$t")"
  rm -f "$t"
}

# --------------------------------------------------------------------------------------------
# Stage "build"
# --------------------------------------------------------------------------------------------

etape_build() {
  cache_complet || echec "le cache $CACHE n'est pas complet : lancer d'abord scripts/windows.sh --cache-seulement"
  local debut=$SECONDS
  etape "build : Tirolan pour Windows dans $CONSTRUCTION"
  # jemalloc has no MinGW build in Debian: the programs keep the system's allocator.
  cmake -S "$racine" -B "$CONSTRUCTION" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$CHAINE" -DCMAKE_PREFIX_PATH="$CACHE" -DCMAKE_BUILD_TYPE=Release \
    -DTIROLAN_JEMALLOC=OFF
  "${NICE[@]}" cmake --build "$CONSTRUCTION" --parallel "$JOBS" ||
    echec "build : échec de la compilation pour Windows (toutes les erreurs : cmake --build build-windows -- -k 0)"
  info "build terminé en $(duree "$debut")"
}

# --------------------------------------------------------------------------------------------
# Stage "paquet"
# --------------------------------------------------------------------------------------------

# The DLLs a PE file imports, by name, as written in its import table.
imports() {
  "$TRIPLET-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}

# Where a DLL of ours is found: the cache's bin folder (Qt, libzip, the MinGW run-time). Any
# other name is a Windows system DLL and is not shipped.
trouver_dll() {
  local f n
  for f in "$CACHE/bin"/*.dll; do
    n=${f##*/}
    # Windows does not care for the letter case of DLL names: import tables say KERNEL32.dll.
    if [ "${n,,}" = "${1,,}" ]; then
      echo "$f"
      return 0
    fi
  done
  return 0
}

# Copies into $1 every DLL that the PE files given after it need, directly or through another
# DLL, walking the import tables.
copier_dependances() {
  local dest=$1; shift
  local a_voir=("$@") vus=" " f nom dll
  while [ ${#a_voir[@]} -gt 0 ]; do
    f=${a_voir[0]}; a_voir=("${a_voir[@]:1}")
    while read -r nom; do
      [ -n "$nom" ] || continue
      case "$vus" in *" ${nom,,} "*) continue ;; esac
      vus+="${nom,,} "
      dll=$(trouver_dll "$nom")
      [ -n "$dll" ] || continue
      install -m 644 "$dll" "$dest/${dll##*/}"
      a_voir+=("$dll")
    done < <(imports "$f")
  done
}

etape_paquet() {
  local version debut=$SECONDS
  version=$(version_tirolan)
  etape "paquet : Tirolan $version pour Windows"
  local exe
  for exe in tirolan.exe tirolan-cli.exe; do
    [ -f "$CONSTRUCTION/$exe" ] || echec "paquet : $CONSTRUCTION/$exe manque (stage build)"
  done
  command -v makensis >/dev/null || echec "paquet : makensis manque (paquet nsis)"
  local nom=Tirolan-$version-win64
  local pose=$CONSTRUCTION/paquet/$nom
  rm -rf "$CONSTRUCTION/paquet"
  mkdir -p "$pose/translations"

  for exe in tirolan.exe tirolan-cli.exe; do
    "$TRIPLET-strip" -o "$pose/$exe" "$CONSTRUCTION/$exe"
  done
  # Plug-ins are loaded at run time, so no import table names them: the windows platform and
  # the Windows style for a program that uses Qt Gui and Widgets. Qt looks for them in the
  # program's folder. (Qt 6 builds the Windows printers into Qt6PrintSupport.dll itself.)
  copier_dependances "$pose" "$pose/tirolan.exe" "$pose/tirolan-cli.exe"
  local plugins=()
  [ -f "$pose/Qt6Gui.dll" ] && plugins+=(platforms/qwindows.dll)
  [ -f "$pose/Qt6Widgets.dll" ] && plugins+=(styles/qwindowsvistastyle.dll)
  local p
  for p in "${plugins[@]}"; do
    install -D -m 644 "$CACHE/plugins/$p" "$pose/$p"
    copier_dependances "$pose" "$pose/$p"
  done
  # The libraries keep symbols that only a debugger reads (libstdc++ is 23 MB with them).
  find "$pose" -name '*.dll' -exec "$TRIPLET-strip" --strip-unneeded {} +
  install -m 644 "$CACHE/translations/qtbase_fr.qm" "$pose/translations/"
  # Without qt.conf Qt would look for its translations where the cache was on this machine.
  printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$pose/qt.conf"
  local d
  for d in "$racine"/data/*; do
    install -m 644 "$d" "$pose/"
  done
  info "fichiers livrés :"
  (cd "$pose" && find . -type f | sed 's|^\./||' | sort | sed 's/^/      /')

  # The portable copy.
  rm -f "$CONSTRUCTION/$nom.zip"
  (cd "$CONSTRUCTION/paquet" && zip -qr -X "$CONSTRUCTION/$nom.zip" "$nom")
  info "copie portable : $CONSTRUCTION/$nom.zip"

  # The setup: the NSIS script installs and uninstalls exactly the files laid out above.
  local liste=$CONSTRUCTION/paquet/fichiers.nsh
  {
    echo "; Made by scripts/windows.sh from the files laid out in $nom."
    echo '!macro TIROLAN_INSTALLER_FICHIERS'
    (cd "$pose" && find . -type d | sed 's|^\./||; s|^\.$||' | sort) | while read -r d; do
      echo "  SetOutPath \"\$INSTDIR${d:+\\${d//\//\\}}\""
      (cd "$pose/${d:-.}" && find . -maxdepth 1 -type f | sed 's|^\./||' | sort) | while read -r f; do
        echo "  File \"$pose/${d:+$d/}$f\""
      done
    done
    echo '!macroend'
    echo '!macro TIROLAN_DESINSTALLER_FICHIERS'
    (cd "$pose" && find . -type f | sed 's|^\./||' | sort) | while read -r f; do
      echo "  Delete \"\$INSTDIR\\${f//\//\\}\""
    done
    (cd "$pose" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r d; do
      echo "  RMDir \"\$INSTDIR\\${d//\//\\}\""
    done
    echo '!macroend'
  } >"$liste"
  local setup=$CONSTRUCTION/Tirolan-$version-setup.exe
  rm -f "$setup"
  local v
  IFS=. read -r -a v <<<"$version"
  makensis -V2 -NOCD \
    -DTIROLAN_VERSION="$version" -DTIROLAN_VERSION_COURTE="${v[0]}.${v[1]}.${v[2]}" \
    -DTIROLAN_FICHIERS="$liste" -DTIROLAN_SORTIE="$setup" \
    -DTIROLAN_ICONE="$racine/packaging/windows/tirolan.ico" \
    "$racine/packaging/windows/tirolan.nsi"
  [ -f "$setup" ] || echec "paquet : makensis n'a pas fait $setup"
  info "installateur : $setup"
  info "paquets faits en $(duree "$debut")"
}

[ $faire_cache = oui ] && etape_cache
[ $faire_build = oui ] && etape_build
[ $faire_paquet = oui ] && etape_paquet
etape "terminé"
