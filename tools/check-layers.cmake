# Fails when a file includes a header across a forbidden layer boundary.
#   cmake -DROOT=<source tree> -P tools/check-layers.cmake
# Each folder lists the top folders its files may include; includes without a folder (a
# neighbour in the same test folder) and system headers are not checked. Apps/ and Bench/ may
# use everything.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check-layers.cmake")
endif()

set(layer_folders Shared Engine Server Services Source Scenes Platform
    Tests/Support Tests/GameSupport Tests/BackendSupport Tests/Engine Tests/Server Tests/Services Tests/Source Tests/Bot
    Tests/Client Tests/Soak)
set(checked_prefixes Shared Engine Server Services Source Scenes Platform Apps Support GameSupport BackendSupport Bot)

set(allowed_Shared Shared)
set(allowed_Engine Engine Shared)
set(allowed_Server Server Shared)
set(allowed_Services Services Engine Shared)
set(allowed_Source Source Services Engine Shared)
set(allowed_Scenes Scenes Source Services Engine Shared)
set(allowed_Platform Platform Services Server Engine Shared)
set(allowed_Tests/Support Support Engine Shared)
set(allowed_Tests/GameSupport GameSupport Support Services Engine Shared)
set(allowed_Tests/BackendSupport BackendSupport Server Shared)
set(allowed_Tests/Engine Support Engine Shared)
set(allowed_Tests/Server BackendSupport Support Server Shared)
set(allowed_Tests/Services GameSupport BackendSupport Support Platform Services Server Engine Shared)
set(allowed_Tests/Source GameSupport Support Platform Scenes Source Services Server Engine Shared)
set(allowed_Tests/Bot Bot Platform Scenes Source Services Engine Shared)
set(allowed_Tests/Client BackendSupport Support Server Engine Shared)
set(allowed_Tests/Soak Bot BackendSupport Support Platform Scenes Source Services Server Engine Shared)

set(faults 0)
set(checked 0)
foreach(folder ${layer_folders})
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z]+/")
    foreach(line ${includes})
      string(REGEX MATCH "\"(([A-Za-z]+)/[^\"]*)\"" found "${line}")
      set(header ${CMAKE_MATCH_1})
      set(prefix ${CMAKE_MATCH_2})
      if(NOT prefix IN_LIST checked_prefixes OR prefix IN_LIST allowed_${folder})
        continue()
      endif()
      list(JOIN allowed_${folder} ", " allowed)
      message("layer fault: ${file} includes ${header} (${folder} may use ${allowed})")
      math(EXPR faults "${faults} + 1")
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) cross a layer boundary")
endif()
message("layers: ${checked} files, no include crosses a boundary")
