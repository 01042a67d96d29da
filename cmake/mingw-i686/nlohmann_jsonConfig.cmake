# nlohmann-json is header-only, so the cross build uses the build machine's copy; its headers are
# searched after mingw's own, never before them (the C library's headers there are the host's).
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ""
  INTERFACE_COMPILE_OPTIONS "SHELL:-idirafter /usr/include")
