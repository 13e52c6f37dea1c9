# Installs the build into a fresh prefix and checks that exactly the expected files arrive (the
# program and its two modules, its manual page, launcher entry, AppStream metadata, file type, thumbnailer
# and icons), each in the form its reader wants, and that the installed program runs.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${PREFIX} failed: ${result}")
endif()

set(expected bin/sinelog ${LIBDIR}/sinelog/sinelog-export.so ${LIBDIR}/sinelog/sinelog-window.so
    share/man/man1/sinelog.1 share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/mime/packages/${APP_ID}.xml share/thumbnailers/${APP_ID}.thumbnailer)
foreach(size ${ICON_SIZES})
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT expected)
list(SORT installed)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "the install holds\n  ${installed}\nbut should hold\n  ${expected}")
endif()

# Each PNG icon is as large as the folder it is in says: the IHDR width and height follow the signature.
foreach(size ${ICON_SIZES})
  set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
  file(READ "${icon}" header LIMIT 24 HEX)
  math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${side}" 2 -1 side)
  string(LENGTH "${side}" digits)
  math(EXPR padding "8 - ${digits}")
  string(REPEAT "0" ${padding} zeros)
  if(NOT header STREQUAL "89504e470d0a1a0a0000000d49484452${zeros}${side}${zeros}${side}")
    message(FATAL_ERROR "${icon} is not a ${size} x ${size} PNG (header ${header})")
  endif()
endforeach()
file(READ "${PREFIX}/share/icons/hicolor/scalable/apps/${APP_ID}.svg" svg)
if(NOT svg MATCHES "<svg [^>]*viewBox=")
  message(FATAL_ERROR "the scalable icon is not an SVG drawing with a view box")
endif()

file(READ "${PREFIX}/share/applications/${APP_ID}.desktop" entry)
if(NOT entry MATCHES "\nIcon=${APP_ID}\n" OR NOT entry MATCHES "\nExec=sinelog ")
  message(FATAL_ERROR "the desktop entry must start sinelog and name the icon ${APP_ID}")
endif()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${PREFIX}/share/applications/${APP_ID}.desktop"
                RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT result EQUAL 0 OR NOT report STREQUAL "")
  message(FATAL_ERROR "${APP_ID}.desktop is not a clean desktop entry: ${report}")
endif()

execute_process(COMMAND "${PREFIX}/bin/sinelog" --version OUTPUT_VARIABLE version RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version STREQUAL "Sinelog ${VERSION}\n")
  message(FATAL_ERROR "the installed sinelog --version gave '${version}' (status ${result})")
endif()

# An export loads the export module, an export of a document's coefficients the window module; the
# installed program finds both from its own place.
set(exported "${PREFIX}/../installed-export.png")
set(document "${PREFIX}/../installed-document.sin")
file(WRITE "${document}" "")
foreach(extra "" "--document;${document}")
  file(REMOVE "${exported}")
  execute_process(COMMAND "${PREFIX}/bin/sinelog" --export "${exported}" --size 64x48 ${extra} RESULT_VARIABLE result
                  ERROR_VARIABLE problem)
  if(NOT result EQUAL 0 OR NOT EXISTS "${exported}")
    message(FATAL_ERROR "the installed sinelog could not export (${extra}, status ${result}): ${problem}")
  endif()
endforeach()
file(REMOVE "${exported}" "${document}")
