# Windows: everything in one folder — the three programs, the Qt and MinGW DLLs they import (found
# from their import tables, nothing more), the platform plugin, the German translations, the
# examples and LIESMICH.txt. CPack makes of that folder the portable zip and the NSIS installer:
#   cpack -G ZIP    Plauderwerk-1.3-win64.zip
#   cpack -G NSIS   Plauderwerk-1.3-win64-setup.exe
# scripts/make-windows-release.sh does the whole run.

install(TARGETS plauderwerk-convert RUNTIME DESTINATION .)
if(PW_BUILD_EDITOR)
  install(TARGETS plauderwerk RUNTIME DESTINATION .)
  if(TARGET npc)
    install(TARGETS npc RUNTIME DESTINATION .)
  endif()

  # Qt finds its plugins in folders beside the program, and (with Qt6Core.dll beside it, as
  # windeployqt lays it out) its translations in translations/ there.
  set(pw_qt_plugins "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
  set(pw_qt_translations "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}")
  install(FILES "${pw_qt_plugins}/platforms/qwindows.dll" DESTINATION platforms)
  # The native look of buttons and lists on Windows 7 and later.
  if(EXISTS "${pw_qt_plugins}/styles/qwindowsvistastyle.dll")
    install(FILES "${pw_qt_plugins}/styles/qwindowsvistastyle.dll" DESTINATION styles)
  endif()
  install(FILES "${pw_qt_translations}/qtbase_de.qm" "${pw_qt_translations}/qscintilla_de.qm"
          DESTINATION translations)
endif()

# The DLLs the installed programs and plugins import, looked up in Qt's folders and the MinGW
# runtime's; what is found in none of them is the system's own (KERNEL32, USER32, ...).
set(pw_dll_dirs)
if(PW_BUILD_EDITOR)
  list(APPEND pw_dll_dirs "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBS}")
endif()
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime} OUTPUT_VARIABLE found
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${found}")
    get_filename_component(found "${found}" DIRECTORY)
    list(APPEND pw_dll_dirs "${found}")
  endif()
endforeach()
list(REMOVE_DUPLICATES pw_dll_dirs)
install(CODE "
  set(PW_DLL_DIRS \"${pw_dll_dirs}\")
  set(PW_OBJDUMP \"${CMAKE_OBJDUMP}\")
  set(PW_STRIP \"${CMAKE_STRIP}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/windows-dlls.cmake\")
")

# Graphviz and expat are linked into the programs: their licences go with them.
if(PW_GRAPHVIZ_STATIC_PREFIX)
  install(DIRECTORY "${PW_GRAPHVIZ_STATIC_PREFIX}/share/licenses/" DESTINATION Lizenzen)
endif()
install(DIRECTORY examples/ DESTINATION examples PATTERN .gitattributes EXCLUDE)
install(FILES packaging/windows/LIESMICH.txt DESTINATION .)

# --- the packages ---------------------------------------------------------------------------------
set(CPACK_PACKAGE_NAME Plauderwerk)
set(CPACK_PACKAGE_VENDOR Plauderwerk)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor für die NPC-Dialoge des Spiels Gothic")
set(CPACK_PACKAGE_FILE_NAME "Plauderwerk-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Plauderwerk)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Plauderwerk)
set(CPACK_GENERATOR ZIP NSIS)
# The values reach cpack as written (the NSIS lines hold quotes).
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES ON)
# The installer's own name gets "-setup" (cmake/windows-cpack.cmake is read for each generator).
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/windows-cpack.cmake")

set(CPACK_NSIS_PACKAGE_NAME "Plauderwerk ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "Plauderwerk ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit installer for the 64-bit program: it sees the 64-bit Program Files and registry, and it
# runs under a 64-bit-only Wine.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES plauderwerk Plauderwerk)
set(CPACK_NSIS_INSTALLED_ICON_NAME plauderwerk.exe)
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/packaging/windows/plauderwerk.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/packaging/windows/plauderwerk.ico")
set(CPACK_NSIS_MUI_FINISHPAGE_RUN plauderwerk.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The installer shows this text on its first page.
if(EXISTS "${PROJECT_SOURCE_DIR}/LICENSE")
  set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
else()
  set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/packaging/windows/LIESMICH.txt")
endif()
# .dia lists open in the editor; the uninstaller takes that back and removes the user's settings
# only when asked.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!include \"${PROJECT_SOURCE_DIR}/packaging/windows/install.nsh\"")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!include \"${PROJECT_SOURCE_DIR}/packaging/windows/uninstall.nsh\"")
include(CPack)
