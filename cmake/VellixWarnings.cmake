# Warnings are errors for the project's own targets; third-party headers come in as system includes.
add_library(vellix_warnings INTERFACE)
target_compile_options(vellix_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wconversion -Wformat=2
  -Wimplicit-fallthrough)
