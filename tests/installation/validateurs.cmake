# The desktop entry, the AppStream metadata and the manual pages through the tools that read them
# on a desktop: desktop-file-validate, appstreamcli and man. A tool missing from the machine is
# skipped (scripts/preparer.sh installs all three).
#   cmake -DENTREE=<.desktop> -DMETADONNEES=<.metainfo.xml> -DPAGES="<page.1>;..." -P validateurs.cmake
set(verifies 0)

find_program(desktop_file_validate desktop-file-validate)
if(desktop_file_validate)
  execute_process(COMMAND ${desktop_file_validate} ${ENTREE} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE texte ERROR_VARIABLE texte)
  # Hints are advice; an error or a warning is a fault.
  if(NOT rc EQUAL 0 OR texte MATCHES "(error|warning):")
    message(SEND_ERROR "desktop-file-validate ${ENTREE}: ${rc}\n${texte}")
  endif()
  math(EXPR verifies "${verifies} + 1")
endif()

find_program(appstreamcli appstreamcli)
if(appstreamcli)
  execute_process(COMMAND ${appstreamcli} validate --no-net --no-color ${METADONNEES} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE texte ERROR_VARIABLE texte)
  if(NOT rc EQUAL 0 OR texte MATCHES "(^|\n)[EW]: ")
    message(SEND_ERROR "appstreamcli validate ${METADONNEES}: ${rc}\n${texte}")
  endif()
  math(EXPR verifies "${verifies} + 1")
endif()

# Each page formats without a warning from groff and shows its sections.
find_program(man man)
if(man)
  foreach(page IN LISTS PAGES)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80
                            ${man} --warnings -E UTF-8 -l ${page}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE texte ERROR_VARIABLE erreurs)
    if(NOT rc EQUAL 0 OR NOT erreurs STREQUAL "" OR NOT texte MATCHES "NOM" OR NOT texte MATCHES "VOIR AUSSI")
      message(SEND_ERROR "man -l ${page}: ${rc}\n${erreurs}\n${texte}")
    endif()
  endforeach()
  math(EXPR verifies "${verifies} + 1")
endif()

if(verifies EQUAL 0)
  message("SKIP: neither desktop-file-validate nor appstreamcli nor man on this machine")
endif()
