# One wrapper so that every library gets the same warnings, definitions and
# precompiled header.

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
set_target_properties(reppelm_pch PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE OFF)

# reppelm_library(<name> SOURCES ... [DEPS ...] [UNITY])
function(reppelm_library name)
  cmake_parse_arguments(ARG "UNITY" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC reppelm_options ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM reppelm_pch)
  if(ARG_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# reppelm_executable(<name> SOURCES ... DEPS ...)
function(reppelm_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE reppelm_options ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM reppelm_pch)
endfunction()
