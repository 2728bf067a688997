# Each layer (engine, game, render, app) is a library target that sees only its own headers and those of
# the layers it links. Sources include by layer path ("engine/core/world.h"), so each layer gets an
# include folder of its own in the build tree holding one link, <layer> -> the layer's source folder;
# a target that does not link a layer cannot find its headers.
function(vellix_layer_includes target layer)
  set(root "${PROJECT_BINARY_DIR}/layers/${layer}")
  if(NOT EXISTS "${root}/${layer}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${layer}" "${root}/${layer}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
