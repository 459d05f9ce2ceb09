; Part of the uninstaller's section (cmake/windows-package.cmake): takes back what install.nsh
; registered, and leaves the user's settings and NPC lists alone unless asked (a silent uninstall
; keeps them).
ReadRegStr $0 SHCTX "Software\Classes\.dia" ""
StrCmp $0 "Plauderwerk.Dialogliste" 0 +2
  DeleteRegValue SHCTX "Software\Classes\.dia" ""
DeleteRegValue SHCTX "Software\Classes\.dia\OpenWithProgids" "Plauderwerk.Dialogliste"
DeleteRegKey /ifempty SHCTX "Software\Classes\.dia\OpenWithProgids"
DeleteRegKey /ifempty SHCTX "Software\Classes\.dia"
DeleteRegKey SHCTX "Software\Classes\Plauderwerk.Dialogliste"
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
; The settings folder of the user who uninstalls, whatever shell context the uninstaller runs in.
ReadEnvStr $0 LOCALAPPDATA
StrCmp $0 "" pw_keep_settings
IfFileExists "$0\Plauderwerk\*.*" 0 pw_keep_settings
MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Auch Ihre Einstellungen und NPC-Listen in $0\Plauderwerk löschen?" /SD IDNO IDNO pw_keep_settings
  RMDir /r "$0\Plauderwerk"
pw_keep_settings:
