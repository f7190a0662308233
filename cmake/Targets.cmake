# Helpers shared by every folder's CMakeLists.

# Precompiled headers: one list for the client side, one for the server side.
set(SELVARINEX_CLIENT_PCH
  <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtNetwork/QtNetwork>
  <nlohmann/json.hpp> <string> <vector> <optional> <memory> <functional>)
set(SELVARINEX_SERVER_PCH
  <nlohmann/json.hpp> <httplib.h> <soci/soci.h> <spdlog/spdlog.h>
  <string> <vector> <optional> <memory> <functional>)

# selvarinex_library(NAME SOURCES ... LIBS ... [PCH client|server])
function(selvarinex_library name)
  cmake_parse_arguments(ARG "" "PCH" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE selvarinex_warnings)
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  if(ARG_PCH STREQUAL "client")
    target_precompile_headers(${name} PRIVATE ${SELVARINEX_CLIENT_PCH})
  elseif(ARG_PCH STREQUAL "server")
    target_precompile_headers(${name} PRIVATE ${SELVARINEX_SERVER_PCH})
  endif()
endfunction()

# selvarinex_gtest(NAME SOURCES ... LIBS ... [PCH client|server] [WHOLE] [QT_MAIN] [LABELS ...] [TIMEOUT s])
# Each test case becomes its own CTest entry, unless WHOLE registers the binary as one
# entry (for suites that share an expensive fixture such as a running server).
# QT_MAIN links tests/support's main, which creates a QApplication on the offscreen platform.
function(selvarinex_gtest name)
  cmake_parse_arguments(ARG "WHOLE;QT_MAIN" "PCH;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock selvarinex_warnings)
  if(ARG_QT_MAIN)
    target_link_libraries(${name} PRIVATE selvarinex_qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  if(ARG_PCH STREQUAL "client")
    target_precompile_headers(${name} PRIVATE ${SELVARINEX_CLIENT_PCH})
  elseif(ARG_PCH STREQUAL "server")
    target_precompile_headers(${name} PRIVATE ${SELVARINEX_SERVER_PCH})
  endif()
  set(env "QT_QPA_PLATFORM=offscreen;SELVARINEX_BIN_DIR=${CMAKE_BINARY_DIR}/bin;SELVARINEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(ARG_WHOLE)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
  else()
    # The discovery script cannot carry a list in a property (it splits at every semicolon), so
    # discovered tests get one variable; they find the programs beside their own executable.
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
  endif()
endfunction()
