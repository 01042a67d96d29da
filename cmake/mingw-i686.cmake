# Cross build for 32-bit Windows with Debian's mingw-w64 (i686), run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(QM_MINGW_PREFIX i686-w64-mingw32)
# The posix thread model, for the standard library's std::mutex and std::thread.
set(CMAKE_C_COMPILER ${QM_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QM_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QM_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QM_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained executable per target: no libstdc++ or libgcc DLLs to ship beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Cross-built programs (the tests, discovered at test time) run through Wine.
find_program(QM_WINE wine)
if(QM_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QM_WINE})
endif()

# nlohmann-json is header-only: the cross build takes the build machine's copy through a wrapper.
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-i686 CACHE PATH "")
