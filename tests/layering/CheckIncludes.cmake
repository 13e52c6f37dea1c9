# Reads every include of the tree and fails, naming the file, the line and the rule, on one
# that crosses a forbidden line. Each folder of the tree is a module; a module may include its
# own files and those of the modules its rule lists, and nothing else.
#
#   cmake -DROOT=<tree> [-DSKIP=<folder;…>] -P CheckIncludes.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "CheckIncludes: give the tree as -DROOT=<folder>")
endif()

# Modules, the most specific first: a file belongs to the first whose path starts its own.
set(modules
  platform/base/internal platform/base platform/resources
  platform/gdi/internal platform/gdi
  platform/docview/internal platform/docview
  platform/ui/internal platform/ui
  platform/qt/base platform/qt/gdi platform/qt/docview platform/qt/ui
  platform/testing
  res/resource.h res plot document windows app
  tests/platform tests/support tests bench tools)

# What each module may include besides itself. Public framework areas are stacked
# base < resources < gdi < docview and ui; each Qt side sees its area and what that area sees.
set(public_areas platform/base platform/resources platform/gdi platform/docview platform/ui)
set(allow_platform/base platform/base/internal)
set(allow_platform/base/internal platform/base)
set(allow_platform/resources platform/base)
set(allow_platform/gdi platform/base platform/resources platform/gdi/internal)
set(allow_platform/gdi/internal platform/base platform/gdi)
# One area in two folders: the application and documents create and ask windows, the windows ask the application and documents.
set(allow_platform/docview platform/base platform/resources platform/gdi platform/ui platform/docview/internal)
set(allow_platform/docview/internal platform/base platform/resources platform/docview)
set(allow_platform/ui ${public_areas} platform/ui/internal)
set(allow_platform/ui/internal platform/base platform/ui)
set(allow_platform/qt/base platform/base)
set(allow_platform/qt/gdi platform/base platform/resources platform/gdi platform/gdi/internal platform/qt/base)
# Start-up sets the fonts up ahead of the window, through the fonts' one header in qt/gdi.
set(allow_platform/qt/docview ${public_areas} platform/docview/internal platform/qt/base platform/qt/gdi)
set(allow_platform/qt/ui ${public_areas} platform/ui/internal platform/qt/base platform/qt/gdi platform/qt/docview)
set(allow_platform/testing ${modules})
set(allow_res/resource.h)
set(allow_res platform/base platform/resources res/resource.h)
set(allow_plot platform/base platform/gdi platform/resources res/resource.h)
set(allow_document ${public_areas} plot res/resource.h)
set(allow_windows ${public_areas} plot document res/resource.h)
set(allow_app ${public_areas} plot document windows res/resource.h)
# The framework's tests and the helpers they share see the whole framework and no program header:
# they run against the tests' own resource module.
set(framework_modules ${modules})
list(FILTER framework_modules INCLUDE REGEX "^platform/")
set(allow_tests/platform ${framework_modules} tests/support)
set(allow_tests/support ${framework_modules})
set(allow_tests ${modules})
set(allow_bench ${modules})
set(allow_tools)
# A document is opened through the file writer's seam, so a test can make the open fail.
list(APPEND allow_platform/docview/internal platform/base/internal)

# The modules that may include Qt's headers.
set(qt_users platform/qt/base platform/qt/gdi platform/qt/docview platform/qt/ui platform/testing
  tests/platform tests/support tests bench tools)

function(module_of path out)
  foreach(m IN LISTS modules)
    if(path STREQUAL m OR path MATCHES "^${m}/")
      set(${out} ${m} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Why a crossing is forbidden, in one line, the most specific rule first.
function(rule_of from to out)
  if(to MATCHES "^platform/qt/")
    set(rule "only platform/qt, platform/testing, tests and benchmarks include the framework's Qt side")
  elseif(from MATCHES "^platform/" AND NOT to MATCHES "^platform/")
    set(rule "the framework includes no program folder")
  elseif(from MATCHES "^tests/(platform|support)$")
    set(rule "the framework's tests and their helpers include no program header")
  elseif(from STREQUAL "plot")
    set(rule "plot/ includes only the base, gdi and resources areas and the resource ids")
  elseif(to MATCHES "/internal$")
    set(rule "${to} is private to its area")
  elseif(to STREQUAL "platform/testing")
    set(rule "platform/testing is linked only by tests and benchmarks")
  else()
    set(rule "${from} does not include ${to}")
  endif()
  set(${out} "${rule}" PARENT_SCOPE)
endfunction()

# The files: every folder at the top except build trees, the packaging folder (whose build tree
# dpkg-buildpackage puts inside it), hidden ones and those skipped.
file(GLOB tops RELATIVE ${ROOT} ${ROOT}/*)
set(files)
foreach(top IN LISTS tops)
  if(NOT IS_DIRECTORY ${ROOT}/${top} OR top MATCHES "^(build|debian|\\.)")
    continue()
  endif()
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${top}/*.h ${ROOT}/${top}/*.cpp ${ROOT}/${top}/*.h.in)
  list(APPEND files ${found})
endforeach()
foreach(skip IN LISTS SKIP)
  list(FILTER files EXCLUDE REGEX "^${skip}/")
endforeach()
list(SORT files)

set(violations)
# Bare names find headers anywhere, so each header's name is used once.
foreach(f IN LISTS files)
  get_filename_component(name ${f} NAME)
  # A header made at configure time from a template is found under the template's name.
  string(REGEX REPLACE "\\.h\\.in$" ".h" name "${name}")
  if(name MATCHES "\\.h$")
    if(DEFINED header_${name})
      list(APPEND violations "${f}: the header name ${name} is already used by ${header_${name}}")
    else()
      set(header_${name} ${f})
    endif()
  endif()
endforeach()

foreach(f IN LISTS files)
  module_of(${f} from)
  if(NOT from)
    continue()
  endif()
  get_filename_component(dir ${f} DIRECTORY)
  file(READ ${ROOT}/${f} text)
  if(NOT text MATCHES "#[ \t]*include")
    continue()
  endif()
  # One list element a line: characters that CMake lists treat specially go first.
  string(REGEX REPLACE "[][;\\\\]" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(Q[A-Za-z]+|Qt[A-Za-z]*/[^>]*)>")
      if(NOT from IN_LIST qt_users)
        list(APPEND violations "${f}:${n}: includes <${CMAKE_MATCH_1}>: only the framework's Qt side includes Qt")
      endif()
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(inc "${CMAKE_MATCH_1}")
    # Found the way the compiler finds it: beside the file, else by its name among the headers.
    set(target "")
    if(EXISTS ${ROOT}/${dir}/${inc} AND NOT IS_DIRECTORY ${ROOT}/${dir}/${inc})
      file(RELATIVE_PATH target ${ROOT} ${ROOT}/${dir}/${inc})
    elseif(DEFINED header_${inc})
      set(target ${header_${inc}})
    elseif(EXISTS ${ROOT}/${inc} AND NOT IS_DIRECTORY ${ROOT}/${inc})
      set(target ${inc})
    endif()
    if(inc MATCHES "/" AND target AND NOT target STREQUAL "${dir}/${inc}")
      list(APPEND violations "${f}:${n}: includes \"${inc}\": a header is included by its bare name, from the folder its target exposes")
    endif()
    if(NOT target)
      if(inc MATCHES "\\.h$")
        list(APPEND violations "${f}:${n}: includes \"${inc}\", which is no header of the tree")
      endif()
      continue()
    endif()
    module_of(${target} to)
    if(NOT to OR to STREQUAL from OR to IN_LIST allow_${from})
      continue()
    endif()
    rule_of(${from} ${to} rule)
    list(APPEND violations "${f}:${n}: includes \"${inc}\" (${target}): ${rule}")
  endforeach()
endforeach()

list(LENGTH files nFiles)
if(violations)
  list(LENGTH violations nViolations)
  list(JOIN violations "\n" text)
  message("${text}")
  message(FATAL_ERROR "${nViolations} forbidden include(s) in ${nFiles} files")
endif()
message(STATUS "Includes of ${nFiles} files keep to the layering")
