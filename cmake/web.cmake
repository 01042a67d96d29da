# The WebAssembly build's own settings (Emscripten): exceptions, how its programs are linked and how they
# run under node. Included from the top-level CMakeLists.txt before any target; the layers need none of it.

# Exceptions are on: the report engine reports a text that is no report by throwing. The model is
# WebAssembly's own (-fwasm-exceptions) rather than Emscripten's JavaScript one (-fexceptions): the JS model
# sends every call that may unwind through a JavaScript wrapper, which makes the code larger and the engine
# slower, and under ASYNCIFY (which the page's modal loops need) each such wrapper is one more import that
# may suspend, so most of the program gets instrumented. The price: Debian's wasm-opt 108 crashes on
# ASYNCIFY with WebAssembly exceptions, so the programs that need ASYNCIFY link with a newer wasm-opt from
# npm (qm_web_asyncify below).
# The page (platform/web) is the exception: its message boxes wait for the player inside catch blocks (a
# report's error), and ASYNCIFY cannot suspend a catch block of WebAssembly exceptions (the resumed program
# traps), so the page has a build of its own with the JavaScript model (the web-page preset).
set(QM_WEB_EXCEPTIONS wasm CACHE STRING "The exception model: wasm, or javascript (the page's build)")
if(QM_WEB_EXCEPTIONS STREQUAL "javascript")
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
else()
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
endif()

# Emscripten's optimising link runs its JavaScript tools under node, which finds Debian's node modules
# (acorn) only through NODE_PATH. Set on the link command itself, so that any way of building works.
set(QM_WEB_NODE_PATH /usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${QM_WEB_NODE_PATH})

# Programs of this build that run under node (the unit tests) read the source tree's files through node's
# own file system. Their WebAssembly is inside the .js (SINGLE_FILE): this Emscripten loads a separate .wasm
# with fetch() wherever there is one, and node 18 and later have a fetch() that takes no file paths. They
# link at -O1 (their code is compiled optimised all the same): binaryen's -O3 pass over the whole program
# takes a test program's link from about 1 s to 5 s and gains its tests nothing; the package, which ships,
# links fully optimised and its test runs on that.
set(QM_WEB_NODE_LINK_OPTIONS -O1 -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1)

# The wasm-opt that can do ASYNCIFY with WebAssembly exceptions: binaryen from npm, which scripts/build-web
# installs (qm_web_tools in scripts/lib.sh) at a pinned version.
set(QM_WEB_WASM_OPT ${PROJECT_SOURCE_DIR}/build/web-tools/node_modules/binaryen/bin/wasm-opt
    CACHE FILEPATH "wasm-opt for the programs that link with ASYNCIFY")

# qm_web_asyncify(TARGET): links TARGET with ASYNCIFY, so that its C++ may wait on the page (a modal loop,
# a promise). This Emscripten runs binaryen's tools by name from PATH, so the link finds the newer wasm-opt
# in a folder of its own put first on PATH; the other tools stay Debian's, which this Emscripten expects.
# The link stops at -O2: from -O3 on this Emscripten also shortens the import names and reads wasm-opt's
# list of them in a form that the newer wasm-opt no longer prints (it prints JSON), and the program would
# not load. That costs a little size (2 KB gzipped on a small program).
function(qm_web_asyncify target)
  if(NOT EXISTS ${QM_WEB_WASM_OPT})
    message(FATAL_ERROR "${target} needs the wasm-opt of npm's binaryen at ${QM_WEB_WASM_OPT}: "
                        "scripts/build-web installs it")
  endif()
  set(bin ${PROJECT_BINARY_DIR}/web-asyncify-bin)
  file(MAKE_DIRECTORY ${bin})
  file(CREATE_LINK ${QM_WEB_WASM_OPT} ${bin}/wasm-opt SYMBOLIC)
  target_link_options(${target} PRIVATE -sASYNCIFY=1 -O2)
  set_property(TARGET ${target} PROPERTY CXX_LINKER_LAUNCHER
               ${CMAKE_COMMAND} -E env NODE_PATH=${QM_WEB_NODE_PATH} "PATH=${bin}:$ENV{PATH}")
endfunction()

# nlohmann/json is header-only, but Debian's package gives /usr/include as its folder, where the host's C
# library headers would come before Emscripten's own: the target is given a folder that holds nothing but
# a link to the library's headers.
find_package(nlohmann_json 3 REQUIRED CONFIG PATHS /usr/share/cmake NO_CMAKE_FIND_ROOT_PATH)
get_target_property(qm_json_include nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
list(GET qm_json_include 0 qm_json_include)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/web-include)
file(CREATE_LINK ${qm_json_include}/nlohmann ${PROJECT_BINARY_DIR}/web-include/nlohmann SYMBOLIC)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                      ${PROJECT_BINARY_DIR}/web-include)
