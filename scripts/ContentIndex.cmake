# Writes a content root's index (engine/content/ContentIndex): every file below the folders
# given, relative to them, sorted, one a line. Run at build time for every content root the game
# reads or the package installs, so a new content folder is listed without anyone naming it.
#   cmake -DOUT=FILE [-DAUTHORED=DIR] [-DGENERATED=DIR] -P scripts/ContentIndex.cmake
# AUTHORED is the source content: every file but the developers' README.md files. GENERATED is
# what the build writes: every file but the exact WAV copies of the sounds (for the loudness
# checks) and the build's stamps. These are the same rules by which packaging/Install.cmake
# installs the two folders; hidden files and index files are never content.
cmake_minimum_required(VERSION 3.20)
if(NOT OUT)
  message(FATAL_ERROR "ContentIndex.cmake: give -DOUT=FILE")
endif()
set(entries "")
foreach(kind authored generated)
  string(TOUPPER "${kind}" var)
  set(dir "${${var}}")
  if(NOT dir)
    continue()
  endif()
  if(NOT IS_DIRECTORY "${dir}")
    message(FATAL_ERROR "ContentIndex.cmake: the ${kind} folder ${dir} does not exist")
  endif()
  file(GLOB_RECURSE files RELATIVE "${dir}" LIST_DIRECTORIES false "${dir}/*")
  foreach(file IN LISTS files)
    if(file MATCHES "(^|/)\\." OR file MATCHES "(^|/)index\\.txt$")
      continue()
    endif()
    if(kind STREQUAL "authored" AND file MATCHES "(^|/)README\\.md$")
      continue()
    endif()
    if(kind STREQUAL "generated" AND file MATCHES "\\.(wav|stamp)$")
      continue()
    endif()
    list(APPEND entries "${file}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES entries)
list(SORT entries)
list(JOIN entries "\n" text)
set(text "# wigdrop content index: every file of this folder, written by the build\n${text}\n")
# Rewritten only when it changes, so an unchanged tree does not trigger a new install step.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
