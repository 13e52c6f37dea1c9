# Fails, naming the file, the line and the word, on any file of the framework that names the
# program: its name in any letter case, or one of its own command-line words. The framework
# gets those from the program, so a file of platform/ that spells one out has taken the
# program's business. A build target's name ("<name>_base") names the build, not the program.
#
#   cmake -DROOT=<tree> -DNAME=<program> -DWORDS=<word,…> -P CheckProgramNames.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT NAME)
  message(FATAL_ERROR "CheckProgramNames: give the tree as -DROOT=<folder> and the program as -DNAME=<name>")
endif()

string(TOLOWER "${NAME}" name)
string(REPLACE "," ";" WORDS "${WORDS}")
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/platform/*)
list(SORT files)

set(violations)
foreach(f IN LISTS files)
  file(READ ${ROOT}/${f} text)
  string(TOLOWER "${text}" text)
  if(NOT text MATCHES "${name}" AND NOT WORDS)
    continue()
  endif()
  # One list element a line: characters that CMake lists treat specially go first.
  string(REGEX REPLACE "[][;\\\\]" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    string(REGEX REPLACE "${name}_[a-z]" "" bare "${line}")
    if(bare MATCHES "${name}")
      list(APPEND violations "${f}:${n}: names the program (${NAME})")
    endif()
    foreach(word IN LISTS WORDS)
      string(FIND "${line}" "${word}" at)
      if(at GREATER -1)
        list(APPEND violations "${f}:${n}: names the program's option ${word}")
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH files nFiles)
if(violations)
  list(LENGTH violations nViolations)
  list(JOIN violations "\n" text)
  message("${text}")
  message(FATAL_ERROR "${nViolations} naming(s) of the program in ${nFiles} framework files")
endif()
message(STATUS "None of ${nFiles} framework files names the program")
