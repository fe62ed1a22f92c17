# One wrapper so that every library gets the same warnings, definitions and
# precompiled header.
#
# The project's libraries are shared: each of the many test programs then
# carries only its own code instead of a copy of everything (a static build
# made every test program about 380 MB and spent most of the link time
# copying). Sources are compiled in unity batches, which halves the compile
# time of this code base (the same Qt templates instantiated once a batch
# instead of once a file).

set(REPPELM_SRC_DIR ${CMAKE_SOURCE_DIR}/src)

add_library(reppelm_options INTERFACE)
target_compile_options(reppelm_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_compile_definitions(reppelm_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_USE_QSTRINGBUILDER QT_NO_KEYWORDS
  QT_DISABLE_DEPRECATED_BEFORE=0x060000)
target_include_directories(reppelm_options INTERFACE ${REPPELM_SRC_DIR})
target_link_libraries(reppelm_options INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql)

# The precompiled header is built once in this object library and reused.
add_library(reppelm_pch OBJECT ${REPPELM_SRC_DIR}/pch.cpp)
target_link_libraries(reppelm_pch PUBLIC reppelm_options)
target_precompile_headers(reppelm_pch PRIVATE ${REPPELM_SRC_DIR}/pch.h)
set_target_properties(reppelm_pch PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)

# reppelm_library(<name> SOURCES ... [DEPS ...])
function(reppelm_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC reppelm_options ${ARG_DEPS})
  # a symbol that no library below provides is a build error, not a
  # program that fails when it loads
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  target_precompile_headers(${name} REUSE_FROM reppelm_pch)
endfunction()

# reppelm_executable(<name> SOURCES ... DEPS ...)
function(reppelm_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE reppelm_options ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM reppelm_pch)
endfunction()

# moc runs for a program only when one of its sources declares a QObject:
# a moc step and a compile of its output for every test program cost a
# tenth of the build.
function(reppelm_moc_only_if_needed target)
  set(needed OFF)
  foreach(source IN LISTS ARGN)
    get_filename_component(path ${source} ABSOLUTE)
    if(EXISTS ${path})
      file(STRINGS ${path} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      if(hits)
        set(needed ON)
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC ${needed})
endfunction()
