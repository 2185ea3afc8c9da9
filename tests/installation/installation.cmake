# Installs the build into a fresh prefix, checks that every file lands at its standard place,
# then runs the installed tirolan-cli on the installed demo school — the code table it finds by
# itself in share/tirolan — and compares its five CSV files with the expected ones. The user's
# configuration folder is a fresh one under the prefix, and nothing may be written beside bin/.
#   cmake -DCONSTRUCTION=<build folder> -DPREFIXE=<empty folder> -DATTENDUS=<expected CSV> -P installation.cmake
file(REMOVE_RECURSE ${PREFIXE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${CONSTRUCTION} --prefix ${PREFIXE}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install: ${rc}")
endif()

set(attendus bin/tirolan bin/tirolan-cli share/tirolan/DisciplinesOuFonctions.csv share/tirolan/Importer-ComptesAD.ps1
    share/tirolan/samples/ExportXML_ElevesSansAdresses.zip share/tirolan/samples/ExportXML_Structures.zip
    share/applications/fr.zelmor.Tirolan.desktop share/metainfo/fr.zelmor.Tirolan.metainfo.xml
    share/icons/hicolor/scalable/apps/fr.zelmor.Tirolan.svg share/man/man1/tirolan.1.gz
    share/man/man1/tirolan-cli.1.gz share/doc/tirolan/copyright share/doc/tirolan/changelog.Debian.gz)
foreach(t 16 22 24 32 48 64 128 256)
  list(APPEND attendus share/icons/hicolor/${t}x${t}/apps/fr.zelmor.Tirolan.png)
endforeach()
foreach(f IN LISTS attendus)
  if(NOT EXISTS ${PREFIXE}/${f})
    message(SEND_ERROR "not installed: ${f}")
  endif()
endforeach()

set(partage ${PREFIXE}/share/tirolan)
file(GLOB sts ${partage}/samples/sts_emp_*.xml)
set(sortie ${PREFIXE}/sortie)
file(MAKE_DIRECTORY ${sortie})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${PREFIXE}/config
          ${PREFIXE}/bin/tirolan-cli --date-du-jour 01/09/2026
          --eleves ${partage}/samples/ExportXML_ElevesSansAdresses.zip --sts ${sts}
          --exporter "Elèves=${sortie}/eleves.csv" --exporter "Groupes interclasses=${sortie}/groupes.csv"
          --exporter "Professeurs=${sortie}/professeurs.csv" --exporter "Administratifs=${sortie}/administratifs.csv"
          --exporter "?=${sortie}/autres.csv"
  WORKING_DIRECTORY ${sortie} RESULT_VARIABLE rc OUTPUT_VARIABLE informations ERROR_VARIABLE erreurs)
if(NOT rc EQUAL 0 OR NOT erreurs STREQUAL "")
  message(FATAL_ERROR "installed tirolan-cli: ${rc}\n${erreurs}")
endif()
file(GLOB ecrits ${PREFIXE}/bin/*)
list(LENGTH ecrits n)
if(NOT n EQUAL 2)
  message(SEND_ERROR "files written beside the installed programs: ${ecrits}")
endif()
# The desktop program's folder: the command line reads and writes the same code table.
if(NOT EXISTS "${PREFIXE}/config/Zelmor Dev/Zelmor Tirolan/DisciplinesOuFonctions.csv")
  file(GLOB_RECURSE copies ${PREFIXE}/config/*)
  message(SEND_ERROR "the code table was not copied to the desktop program's user folder: ${copies}")
endif()
foreach(f eleves.csv groupes.csv professeurs.csv administratifs.csv autres.csv)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${sortie}/${f} ${ATTENDUS}/${f} RESULT_VARIABLE different)
  if(different)
    message(SEND_ERROR "${f} differs from ${ATTENDUS}/${f}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIXE})
