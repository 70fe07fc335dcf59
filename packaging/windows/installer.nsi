; The tutor's installer for Windows, built by the Windows build with makensis:
;   makensis -DVERSION=1.0.0 -DPROGRAM64=j3-tense.exe -DPROGRAM32=i686/j3-tense.exe -DICON=272.ico
;            -DOUTFILE=j3-tense-setup.exe [-DSIGN=sign.sh] installer.nsi
; One 32-bit installer for every Windows: it installs the 64-bit program on 64-bit
; Windows and the 32-bit one elsewhere. It installs for the current user without
; asking for an administrator, or for all users when started with administrator
; rights, with a Start-menu entry, an entry in Apps and Features and an uninstaller
; that takes all of it away, the folders it made included.
; For deployment: /S runs it silently, /AllUsers or /CurrentUser chooses the mode (the
; current user by default), /D=C:\Apps\J3-Tense the folder (last on the line). While
; the tutor runs it changes nothing; silently it then ends with exit code 2.

Unicode true
SetCompressor /SOLID lzma

!define PRODUCT "J3-Tense"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The tutor's main window, by its dialog class and title: how a running copy is found.
!define RUNNING_CLASS "#32770"
!define RUNNING_TITLE "${PRODUCT}"
!define EXIT_RUNNING 2

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_FUNCTION KeepCommandLineFolder
; How the uninstaller finds the mode it was installed in: the hive that holds this.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "UninstallString"
!include MultiUser.nsh
; MultiUser.nsh asks for "highest available", which makes Windows show an administrator
; prompt to every administrator; run as invoked instead: per user for everyone, for all
; users when an administrator starts it elevated (MultiUser then offers the choice).
RequestExecutionLevel user
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include x64.nsh

ManifestSupportedOS all
ManifestDPIAware true

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunUnelevated

!ifdef SIGN
  ; The program and its files are signed before they are packed; these sign the
  ; installer and the uninstaller it carries.
  !finalize '"${SIGN}" "%1"'
  !uninstfinalize '"${SIGN}" "%1"'
!endif

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "CompanyName" "J3-Tense maintainers"
VIAddVersionKey "LegalCopyright" "J3-Tense maintainers"

!ifdef ESPEAK
  ; espeak-ng, the voice that reads the rows aloud, comes under the GPL: shown before
  ; anything is installed, and installed beside it with where its source is.
  !define MUI_LICENSEPAGE_TEXT_TOP "J3-Tense reads rows aloud with espeak-ng, which comes under this licence."
  !define MUI_LICENSEPAGE_BUTTON "&Next >"
  !define MUI_LICENSEPAGE_TEXT_BOTTOM "espeak-ng-source.txt in the installed folder says where its source is."
  !insertmacro MUI_PAGE_LICENSE "${ESPEAK}/COPYING"
!endif
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var CommandLineFolder

; espeak-ng's voice data at the top of its folder (the voices are under lang\).
!macro ESPEAK_DATA_FILES COMMAND FOLDER
  ${COMMAND} "${FOLDER}phontab"
  ${COMMAND} "${FOLDER}phonindex"
  ${COMMAND} "${FOLDER}phondata"
  ${COMMAND} "${FOLDER}intonations"
  ${COMMAND} "${FOLDER}en_dict"
  ${COMMAND} "${FOLDER}ta_dict"
!macroend

; /D=... is in $INSTDIR before .onInit; the install mode would replace it by its default.
Function KeepCommandLineFolder
  ${If} $CommandLineFolder != ""
    StrCpy $INSTDIR $CommandLineFolder
  ${EndIf}
FunctionEnd

; A running tutor keeps its program file open: nothing is changed under it.
!macro RefuseWhileRunning UN
  Function ${UN}RefuseWhileRunning
    retry:
      FindWindow $0 "${RUNNING_CLASS}" "${RUNNING_TITLE}"
      ${If} $0 <> 0
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} is running. Close it, then choose Retry." \
          /SD IDCANCEL IDRETRY retry
        SetErrorLevel ${EXIT_RUNNING}
        Quit
      ${EndIf}
  FunctionEnd
!macroend
!insertmacro RefuseWhileRunning ""
!insertmacro RefuseWhileRunning "un."

; A 32-bit installer sees the 32-bit half of HKLM unless told otherwise.
!macro SixtyFourBitRegistry
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
!macroend

Function .onInit
  StrCpy $CommandLineFolder $INSTDIR
  !insertmacro SixtyFourBitRegistry
  !insertmacro MULTIUSER_INIT
  Call RefuseWhileRunning
FunctionEnd

Function un.onInit
  !insertmacro SixtyFourBitRegistry
  !insertmacro MULTIUSER_UNINIT
  Call un.RefuseWhileRunning
FunctionEnd

; An installer started elevated would start the tutor elevated too; the shell starts it
; as the signed-in user.
Function RunUnelevated
  ${If} $MultiUser.Privileges == "Admin"
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\j3-tense.exe"'
  ${Else}
    Exec '"$INSTDIR\j3-tense.exe"'
  ${EndIf}
FunctionEnd

; The outermost folder on the way to $INSTDIR that does not exist yet, in $0 ("" if the
; folder is there already): the uninstaller takes it away again if it is empty then.
Function FirstMissingFolder
  StrCpy $1 $INSTDIR
  StrCpy $0 ""
  ${DoUntil} $1 == ""
    ${If} ${FileExists} "$1\*.*"
      ${Break}
    ${EndIf}
    StrCpy $0 $1
    ${GetParent} $1 $1
  ${Loop}
FunctionEnd

Section
  Call RefuseWhileRunning
  Call FirstMissingFolder
  SetOutPath "$INSTDIR"
  ${If} ${RunningX64}
    File "/oname=j3-tense.exe" "${PROGRAM64}"
  ${Else}
    File "/oname=j3-tense.exe" "${PROGRAM32}"
  ${EndIf}
!ifdef ESPEAK
  ${If} ${RunningX64}
    File "/oname=libespeak-ng.dll" "${ESPEAK_DLL64}"
  ${Else}
    File "/oname=libespeak-ng.dll" "${ESPEAK_DLL32}"
  ${EndIf}
  File "/oname=espeak-ng-licence.txt" "${ESPEAK}/COPYING"
  File "/oname=espeak-ng-source.txt" "${SOURCE_NOTE}"
  SetOutPath "$INSTDIR\espeak-ng-data"
  File /r "${ESPEAK}/espeak-ng-data/*"
  SetOutPath "$INSTDIR"
!endif
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The program's own icon, the trophy, stands for it in the menu.
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\j3-tense.exe" "" "$INSTDIR\j3-tense.exe" 0

  ${If} $0 != ""
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "MadeFolder" "$0"
  ${EndIf}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\j3-tense.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "J3-Tense maintainers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "MadeFolder"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\j3-tense.exe"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$INSTDIR\libespeak-ng.dll"
  Delete "$INSTDIR\espeak-ng-licence.txt"
  Delete "$INSTDIR\espeak-ng-source.txt"
  ; Only the files it installed: anything else a user put there stays.
  Delete "$INSTDIR\espeak-ng-data\lang\gmw\en"
  Delete "$INSTDIR\espeak-ng-data\lang\dra\ta"
  RMDir "$INSTDIR\espeak-ng-data\lang\gmw"
  RMDir "$INSTDIR\espeak-ng-data\lang\dra"
  RMDir "$INSTDIR\espeak-ng-data\lang"
  !insertmacro ESPEAK_DATA_FILES Delete "$INSTDIR\espeak-ng-data\"
  RMDir "$INSTDIR\espeak-ng-data"
  RMDir "$INSTDIR"
  ; Up to the outermost folder the installer made, each one only if it is empty.
  ${If} $0 != ""
    StrLen $2 $0
    StrCpy $1 $INSTDIR
    ${Do}
      StrLen $3 $1
      ${If} $3 <= $2
        ${Break}
      ${EndIf}
      ${GetParent} $1 $1
      RMDir $1
    ${Loop}
  ${EndIf}
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
