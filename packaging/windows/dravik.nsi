; The Dravik installer: dravik.exe, dravik-cli.exe, the manual as text and
; LICENSE.txt in Program Files\Dravik, after a page showing the license, a Start-menu shortcut to the editor for every
; account, and an entry in Apps & features. scripts/package-windows.sh
; makes it and defines:
;   VERSION       the project's version (3.20)
;   VERSION_QUAD  the same as four numbers, for the file's version resource
;   STAGE         the folder holding the four files (the zip's files too)
;   ICON          dravik.ico of the build
;   OUTFILE       the installer to write
; /S installs and uninstalls without a window. The uninstaller removes the
; files listed in DravikFiles, its shortcut and its registry entry, and the
; folder only when nothing else is left in it: a folder the player chose
; may hold files of theirs.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dravik"
!define PUBLISHER "The Dravik developers"

Name "Dravik"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Dravik"
; An update goes where the last install went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Dravik ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "Dravik"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Dravik ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}, MIT license"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_LICENSEPAGE_BUTTON "&Next >"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Dravik is free software under the MIT license. Press Next to continue."
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The one list of the installed files, for the installer and the
; uninstaller alike.
!macro DravikFiles action
  !insertmacro ${action} "dravik.exe"
  !insertmacro ${action} "dravik-cli.exe"
  !insertmacro ${action} "dravik-cli.txt"
  !insertmacro ${action} "LICENSE.txt"
!macroend
!macro InstallFile name
  File "${STAGE}/${name}"
!macroend
!macro RemoveFile name
  Delete "$INSTDIR\${name}"
!macroend

Section "Dravik" SectionDravik
  SetShellVarContext all
  SetRegView 64
  SetOutPath "$INSTDIR"
  !insertmacro DravikFiles InstallFile
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Dravik.lnk" "$INSTDIR\dravik.exe" "" "$INSTDIR\dravik.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Dravik"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dravik.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB: what the section's files take, counted when the installer was
  ; made, so files of the player's in the folder do not count.
  SectionGetSize ${SectionDravik} $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  SetRegView 64
  ClearErrors
  !insertmacro DravikFiles RemoveFile
  ; A running dravik.exe cannot be removed. The uninstaller and the entry
  ; stay, so that the player can close it and uninstall again.
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "Dravik could not remove all its files from $INSTDIR. Close Dravik and uninstall it again." /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  Delete "$SMPROGRAMS\Dravik.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
