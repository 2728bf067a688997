# Warnings for the project's own targets; third-party headers come in as system includes. The presets turn
# VELLIX_WERROR on, so every preset build treats warnings as errors.
option(VELLIX_WERROR "Treat warnings as errors" OFF)

add_library(vellix_warnings INTERFACE)
target_compile_options(vellix_warnings INTERFACE
  -Wall -Wextra -Wpedantic
  -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wconversion -Wformat=2
  -Wimplicit-fallthrough)
if(VELLIX_WERROR)
  target_compile_options(vellix_warnings INTERFACE -Werror)
endif()

# GCC 12 at -O2 and above reports -Wrestrict inside libstdc++'s char_traits for plain std::string
# concatenation (a known GCC 12 fault, gone in GCC 13): a false positive in the standard library's own code, so
# only this warning, only on GCC 12, is switched off.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(vellix_warnings INTERFACE -Wno-restrict)
endif()
