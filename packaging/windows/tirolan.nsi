; Tirolan's setup for 64-bit Windows. Made by scripts/windows.sh (stage "paquet"), which lays
; the files out and gives:
;   TIROLAN_VERSION   the project's version, four numbers (3.1.0.0)
;   TIROLAN_FICHIERS  an include listing those files, one macro to install them and one to
;                     remove exactly them
;   TIROLAN_SORTIE    the setup to write
;   TIROLAN_ICONE     packaging/windows/tirolan.ico
;
; For all users (Program Files, administrator) or for the current user only (his own
; programs folder, no rights needed); /AllUsers or /CurrentUser choose on the command line,
; /S installs silently. The uninstaller removes what the setup installed, its Start menu entry
; and its registry key, and leaves what the program wrote for the user: the settings of the
; registry and the files in %APPDATA%.

; A 64-bit setup: the default 32-bit one would need 32-bit Windows support (and 32-bit Wine).
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!ifndef TIROLAN_VERSION | TIROLAN_FICHIERS | TIROLAN_SORTIE | TIROLAN_ICONE
  !error "scripts/windows.sh gives TIROLAN_VERSION, TIROLAN_FICHIERS, TIROLAN_SORTIE and TIROLAN_ICONE"
!endif

!define TIROLAN_EDITEUR "Zelmor Dev"
!define TIROLAN_CLE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tirolan"
; Beside tirolan.exe, this file tells the program that it is installed: it then keeps the files it
; rewrites in the user's folder, never in the installation folder (src/core/app/emplacements.cpp).
!define TIROLAN_DESINSTALLATEUR "desinstaller-tirolan.exe"

; All users or the current user. The folder and the mode of an earlier installation are read
; back from the uninstall key, which is written in the hive of the mode chosen.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Tirolan"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${TIROLAN_CLE}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${TIROLAN_CLE}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include WinVer.nsh
!include x64.nsh
!include FileFunc.nsh
!include "${TIROLAN_FICHIERS}"

Name "Tirolan"
Caption "Installation de Tirolan ${TIROLAN_VERSION}"
OutFile "${TIROLAN_SORTIE}"
BrandingText "${TIROLAN_EDITEUR}"

!define MUI_ICON "${TIROLAN_ICONE}"
!define MUI_UNICON "${TIROLAN_ICONE}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\tirolan.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer Tirolan"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "French"

VIProductVersion "${TIROLAN_VERSION}"
VIFileVersion "${TIROLAN_VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "Tirolan"
VIAddVersionKey /LANG=${LANG_FRENCH} "CompanyName" "${TIROLAN_EDITEUR}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Installation de Tirolan"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${TIROLAN_VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${TIROLAN_VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "${TIROLAN_EDITEUR}"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Tirolan demande une version 64 bits de Windows." /SD IDOK
    Abort
  ${EndIf}
  ; Qt 6's graphical library calls functions that Windows 7 does not have.
  ${IfNot} ${AtLeastWin8}
    MessageBox MB_OK|MB_ICONSTOP "Tirolan demande Windows 8 ou une version plus récente." /SD IDOK
    Abort
  ${EndIf}
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Tirolan" SectionTirolan
  SectionIn RO
  !insertmacro TIROLAN_INSTALLER_FICHIERS
  WriteUninstaller "$INSTDIR\${TIROLAN_DESINSTALLATEUR}"

  ; The shortcut starts the program in its own folder.
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\Tirolan.lnk" "$INSTDIR\tirolan.exe" "" "$INSTDIR\tirolan.exe" 0

  ; "Apps and features": SHCTX is HKLM for all users, HKCU for the current user.
  WriteRegStr SHCTX "${TIROLAN_CLE}" "DisplayName" "Tirolan"
  WriteRegStr SHCTX "${TIROLAN_CLE}" "DisplayVersion" "${TIROLAN_VERSION}"
  WriteRegStr SHCTX "${TIROLAN_CLE}" "Publisher" "${TIROLAN_EDITEUR}"
  WriteRegStr SHCTX "${TIROLAN_CLE}" "DisplayIcon" "$INSTDIR\tirolan.exe,0"
  WriteRegStr SHCTX "${TIROLAN_CLE}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${TIROLAN_CLE}" "UninstallString" \
    '"$INSTDIR\${TIROLAN_DESINSTALLATEUR}" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${TIROLAN_CLE}" "QuietUninstallString" \
    '"$INSTDIR\${TIROLAN_DESINSTALLATEUR}" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${TIROLAN_CLE}" "NoModify" 1
  WriteRegDWORD SHCTX "${TIROLAN_CLE}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${TIROLAN_CLE}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Tirolan.lnk"
  !insertmacro TIROLAN_DESINSTALLER_FICHIERS
  Delete "$INSTDIR\${TIROLAN_DESINSTALLATEUR}"
  ; Not recursive: a file the program wrote beside itself (Tirolan.xml in a folder of the
  ; user's own) keeps the folder, and with it the user's settings.
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${TIROLAN_CLE}"
SectionEnd
