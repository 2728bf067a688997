# Third-party libraries, all from Debian packages (./run.sh and ./test.sh install them).
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)

# Recast/Detour ship no CMake package on Debian: find the headers and libraries by hand.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(recast_navigation INTERFACE)
target_include_directories(recast_navigation SYSTEM INTERFACE "${RECAST_INCLUDE_DIR}")
target_link_libraries(recast_navigation INTERFACE
  "${RECAST_DetourCrowd_LIBRARY}" "${RECAST_Detour_LIBRARY}" "${RECAST_Recast_LIBRARY}")

if(VELLIX_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VELLIX_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
