# The version of the build machine's nlohmann-json, which the config beside this file wraps.
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
