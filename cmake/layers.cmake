# One static library per layer of the source folders, and a link check that keeps the layers apart.
#
# tarrowby_add_layer(TARGET SOURCES src... [BELOW lib...] [SYSTEM lib...])
#   makes the static library TARGET from the sources, linked against the layer libraries BELOW it and
#   the SYSTEM libraries it calls. Where TARROWBY_LAYER_CHECK is on, it also makes TARGET_layer_check,
#   a program of every object of TARGET and nothing else from the game than the libraries BELOW:
#   its link fails on any symbol that TARGET leaves undefined and that neither a lower layer nor the
#   system defines, naming the object and the symbol. Why a link of its own: the game's executable
#   links every layer, so a lower layer's call into a higher one links there whenever the higher
#   object was pulled in anyway; linking the whole of one layer with only what lies below it does not
#   depend on what anything else happens to pull in.
#
# tarrowby_add_layer_group(TARGET LAYER...) makes the interface library TARGET that links the layers
# and waits for their checks, so that whatever links the game fails to build with a layer that
# reaches up.
option(TARROWBY_LAYER_CHECK "Link each layer with only the layers below it, failing on an upward reference" ON)
if(EMSCRIPTEN)
  set(TARROWBY_LAYER_CHECK OFF)  # the native build checks the same sources
endif()

set(TARROWBY_LAYER_CHECK_MAIN ${CMAKE_CURRENT_LIST_DIR}/layer_check_main.cpp)

function(tarrowby_add_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;BELOW;SYSTEM")
  add_library(${target} STATIC ${layer_SOURCES})
  target_link_libraries(${target} PUBLIC ${layer_BELOW} ${layer_SYSTEM})
  if(TARROWBY_LAYER_CHECK)
    add_executable(${target}_layer_check ${TARROWBY_LAYER_CHECK_MAIN} $<TARGET_OBJECTS:${target}>)
    target_link_libraries(${target}_layer_check PRIVATE ${layer_BELOW} ${layer_SYSTEM})
  endif()
endfunction()

function(tarrowby_add_layer_group target)
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${ARGN})
  if(TARROWBY_LAYER_CHECK)
    foreach(layer ${ARGN})
      add_dependencies(${target} ${layer}_layer_check)
    endforeach()
  endif()
endfunction()
