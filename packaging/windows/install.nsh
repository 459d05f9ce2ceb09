; Part of the installer's main section (cmake/windows-package.cmake). A .dia list opens in the
; editor. Dia's diagrams share the extension: when another program already owns .dia, it keeps it,
; and the editor is offered under "Open with".
WriteRegStr SHCTX "Software\Classes\Plauderwerk.Dialogliste" "" "Plauderwerk-Dialogliste"
WriteRegStr SHCTX "Software\Classes\Plauderwerk.Dialogliste\DefaultIcon" "" "$INSTDIR\plauderwerk.exe,0"
WriteRegStr SHCTX "Software\Classes\Plauderwerk.Dialogliste\shell\open\command" "" '"$INSTDIR\plauderwerk.exe" "%1"'
WriteRegStr SHCTX "Software\Classes\.dia\OpenWithProgids" "Plauderwerk.Dialogliste" ""
ReadRegStr $0 SHCTX "Software\Classes\.dia" ""
StrCmp $0 "" 0 pw_dia_owned
  WriteRegStr SHCTX "Software\Classes\.dia" "" "Plauderwerk.Dialogliste"
pw_dia_owned:
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
