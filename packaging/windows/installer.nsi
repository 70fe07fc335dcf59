; The tutor's installer for Windows, built by the Windows build with makensis:
;   makensis -DVERSION=1.0.0 -DPROGRAM64=j3-tense.exe -DPROGRAM32=i686/j3-tense.exe -DICON=272.ico
;            -DLICENCE=LICENSE -DNOTICES=copyright -DSIZE64_KB=2300 -DSIZE32_KB=2200
;            -DOUTFILE=j3-tense-setup.exe [-DSIGN=sign.sh] [-DKEEP_UNINSTALLER=file] installer.nsi
; (packaging/windows/make_installer.cmake measures the sizes and runs it).
; One 32-bit installer for every Windows: it installs the 64-bit program on 64-bit
; Windows and the 32-bit one elsewhere. It installs for the current user without
; asking for an administrator, or for all users when started with administrator
; rights, with a Start-menu entry, an entry in Apps and Features and an uninstaller
; that takes all of it away, the folders it made included.
; For deployment: /S runs it silently, /AllUsers or /CurrentUser chooses the mode (the
; current user by default), /D=C:\Apps\J3-Tense the folder: as NSIS takes it, last on
; the line and without quotes, spaces and all. There is one installation in each mode:
; installed again elsewhere, the earlier copy is removed and its entry replaced. It ends
; with exit code 2, changing nothing, while the tutor runs, for a /D in quotes and for a
; folder it cannot make; why is the one line of %TEMP%\J3-Tense setup.log (and a
; message box, unless silent). The uninstaller runs where it is installed and ends when
; everything is removed, with 2 while the tutor runs; nothing is left in %TEMP%.

Unicode true
SetCompressor /SOLID lzma

!define PRODUCT "J3-Tense"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The tutor's main window, by its dialog class and title: how a running copy is found.
!define RUNNING_CLASS "#32770"
!define RUNNING_TITLE "${PRODUCT}"
!define EXIT_REFUSED 2
!define LOG "J3-Tense setup.log"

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
!include StrFunc.nsh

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
!ifdef KEEP_UNINSTALLER
  ; A copy of the uninstaller as it is packed (signed, if it is): the space asked for
  ; counts its size.
  !uninstfinalize 'cp "%1" "${KEEP_UNINSTALLER}"'
!endif

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
; The installer and the uninstaller it writes carry the same version information.
VIAddVersionKey "FileDescription" "${PRODUCT} installer and uninstaller"
VIAddVersionKey "CompanyName" "J3-Tense maintainers"
VIAddVersionKey "LegalCopyright" "Copyright (C) 2026 J3-Tense contributors. MIT licence; espeak-ng: GPL 3 or later"
VIAddVersionKey "OriginalFilename" "j3-tense-setup.exe"
VIAddVersionKey "InternalName" "j3-tense-setup"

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

; "for me" or "for everyone": the mode, as its entry and its menu entry's tip say it.
Var ModeName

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

; Ends the run, changing nothing more, with exit code 2 and why (on the stack) as the one
; line of the log, and in a message box unless silent.
!macro Refuse UN
  Function ${UN}Refuse
    Exch $R9
    FileOpen $R8 "$TEMP\${LOG}" w
    ${If} $R8 != ""
      FileWriteUTF16LE /BOM $R8 "${PRODUCT}: $R9$\r$\n"
      FileClose $R8
    ${EndIf}
    MessageBox MB_OK|MB_ICONSTOP "$R9" /SD IDOK
    SetErrorLevel ${EXIT_REFUSED}
    Quit
  FunctionEnd
!macroend
!insertmacro Refuse ""
!insertmacro Refuse "un."

; A running tutor keeps its program file open: nothing is changed under it.
!macro RefuseWhileRunning UN
  Function ${UN}RefuseWhileRunning
    retry:
      FindWindow $0 "${RUNNING_CLASS}" "${RUNNING_TITLE}"
      ${If} $0 <> 0
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} is running. Close it, then choose Retry." \
          /SD IDCANCEL IDRETRY retry
        Push "${PRODUCT} is running: nothing was changed."
        Call ${UN}Refuse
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

; NSIS takes /D= last on the line and without quotes, the rest of the line as the folder.
; One it does not take (in quotes, or a path it does not accept, such as one on a drive
; that is not there) would leave the default folder: refused instead.
Function RefuseFolderNotTaken
  ${StrStr} $R0 $CMDLINE '"/D='
  ${If} $R0 != ""
    Push "the folder after /D= must be given without quotes, last on the command line: $CMDLINE"
    Call Refuse
  ${EndIf}
  ; NSIS takes /D= out of $CMDLINE: the process's own command line still has it.
  System::Call 'kernel32::GetCommandLineW() t .R1'
  ${StrStr} $R0 $R1 " /D="
  ${If} $R0 != ""
    StrCpy $R0 $R0 "" 4
    ${If} $R0 != $INSTDIR
      Push "cannot install into $R0: nothing was installed."
      Call Refuse
    ${EndIf}
  ${EndIf}
FunctionEnd

; The folder, made now: one that cannot be made (a drive that is not there, a name
; Windows does not take) is refused before anything is installed.
Function RefuseUnmadeFolder
  CreateDirectory "$INSTDIR"
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    Push "cannot make the folder $INSTDIR: nothing was installed."
    Call Refuse
  ${EndIf}
FunctionEnd

; One installation in each mode: an earlier one elsewhere is removed by its own
; uninstaller (in place, waiting for it), and its entry replaced by this one's.
Function MoveEarlierInstallation
  ReadRegStr $R0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 == ""
  ${OrIf} $R0 == $INSTDIR
    Return
  ${EndIf}
  ${If} ${FileExists} "$R0\uninstall.exe"
    ClearErrors
    ExecWait '"$R0\uninstall.exe" /$MultiUser.InstallMode /S _?=$R0' $R1
    ${If} ${Errors}
    ${OrIf} $R1 <> 0
      Push "the earlier installation in $R0 could not be removed: nothing was installed."
      Call Refuse
    ${EndIf}
    ; The uninstaller, run in place, leaves itself and its folder to a clean-up after it
    ; ends; they go now.
    Delete "$R0\uninstall.exe"
    RMDir "$R0"
  ${EndIf}
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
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

Section "-${PRODUCT}" SecProgram
  Call RefuseWhileRunning
  Call MoveEarlierInstallation
  Call FirstMissingFolder
  Push $0
  Call RefuseUnmadeFolder
  Pop $0
  ${If} $MultiUser.InstallMode == "AllUsers"
    StrCpy $ModeName "for everyone"
  ${Else}
    StrCpy $ModeName "for me"
  ${EndIf}
  SetOutPath "$INSTDIR"
  ${If} ${RunningX64}
    File "/oname=j3-tense.exe" "${PROGRAM64}"
  ${Else}
    File "/oname=j3-tense.exe" "${PROGRAM32}"
  ${EndIf}
  ; The tutor's own licence, and the notices of the fonts its pictures are drawn from.
  File "/oname=j3-tense-licence.txt" "${LICENCE}"
  File "/oname=j3-tense-notices.txt" "${NOTICES}"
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
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\j3-tense.exe" "" "$INSTDIR\j3-tense.exe" 0 \
    SW_SHOWNORMAL "" "$ModeName"

  ${If} $0 != ""
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "MadeFolder" "$0"
  ${EndIf}
  ; Installed in both modes, the two entries say which is which.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ($ModeName)"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\j3-tense.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "J3-Tense maintainers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ; In place (_?=): the uninstaller is the process that is waited for, its exit code the
  ; outcome, and no copy of it is left in %TEMP%.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode _?=$INSTDIR'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S _?=$INSTDIR'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size Apps and Features shows is the one the folder page asked for.
  SectionGetSize ${SecProgram} $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function .onInit
  StrCpy $CommandLineFolder $INSTDIR
  Call RefuseFolderNotTaken
  !insertmacro SixtyFourBitRegistry
  !insertmacro MULTIUSER_INIT
  Call RefuseWhileRunning
  ; The space the folder page asks for: what this Windows gets, as measured when built.
  ${If} ${RunningX64}
    SectionSetSize ${SecProgram} ${SIZE64_KB}
  ${Else}
    SectionSetSize ${SecProgram} ${SIZE32_KB}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "MadeFolder"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\j3-tense.exe"
  Delete "$INSTDIR\j3-tense-licence.txt"
  Delete "$INSTDIR\j3-tense-notices.txt"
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
  ; Run in place, the uninstaller cannot delete its own file while it runs: once it has
  ; ended, a command processor deletes it and takes the folder away, and up to the
  ; outermost folder the installer made, each one only if it is empty. Its working
  ; folder is %TEMP%, so that it holds none of them.
  StrCpy $1 `del /f /q "$INSTDIR\uninstall.exe" 2>nul & rd "$INSTDIR" 2>nul`
  ${If} $0 != ""
    StrLen $2 $0
    StrCpy $3 $INSTDIR
    ${Do}
      StrLen $4 $3
      ${If} $4 <= $2
        ${Break}
      ${EndIf}
      ${GetParent} $3 $3
      StrCpy $1 `$1 & rd "$3" 2>nul`
    ${Loop}
  ${EndIf}
  SetOutPath "$TEMP"
  Exec `"$SYSDIR\cmd.exe" /d /c for /l %i in (1,1,30) do @(ping -n 2 127.0.0.1 >nul & $1 & if not exist "$INSTDIR" exit)`
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
