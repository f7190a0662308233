# Helpers shared by every folder's CMakeLists.

# Precompiled headers. Each list is compiled once, in a small anchor target, and every other target
# of that kind reuses it (REUSE_FROM): a header compiled per target cost hundreds of megabytes and
# most of a cold build. Keep the lists to the heavy headers that most translation units include;
# a header here that few files need makes every file pay for loading it.
set(SELVARINEX_CLIENT_PCH
  <QObject> <QString> <QStringList> <QPointer> <QWidget> <QLabel> <QVBoxLayout> <QHBoxLayout>
  <QPushButton> <QPainter> <nlohmann/json.hpp> <qcoro/qcorotask.h>
  <algorithm> <functional> <memory> <optional> <string> <vector>)
set(SELVARINEX_CLIENT_TEST_PCH ${SELVARINEX_CLIENT_PCH} <gtest/gtest.h>)
set(SELVARINEX_SERVER_PCH
  <nlohmann/json.hpp> <soci/soci.h> <spdlog/spdlog.h>
  <functional> <memory> <optional> <string> <vector>)

# The anchors carry the same compile flags and definitions as the targets that reuse their header
# (GCC refuses a header compiled with other options, and -Winvalid-pch with -Werror says so).
set(SELVARINEX_CLIENT_BASE_LIBS
  Qt6::Core Qt6::Concurrent Qt6::Gui Qt6::Widgets Qt6::Network QCoro6::Core QCoro6::Network
  nlohmann_json::nlohmann_json)
set(SELVARINEX_SERVER_LIBS
  soci_all spdlog::spdlog CLI11::CLI11 CURL::libcurl OpenSSL::SSL LibArchive::LibArchive PkgConfig::ZSTD
  prometheus-cpp::core
  PkgConfig::SODIUM nlohmann_json::nlohmann_json Threads::Threads)

function(selvarinex_pch_anchor name pch)
  add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} selvarinex_warnings)
  target_precompile_headers(${name} PRIVATE ${${pch}})
endfunction()

# selvarinex_use_pch(TARGET client|client_test|server)
function(selvarinex_use_pch target kind)
  if(kind STREQUAL "client")
    target_precompile_headers(${target} REUSE_FROM selvarinex_pch_client)
  elseif(kind STREQUAL "client_test")
    target_precompile_headers(${target} REUSE_FROM selvarinex_pch_client_test)
  elseif(kind STREQUAL "server")
    target_precompile_headers(${target} REUSE_FROM selvarinex_pch_server)
  endif()
endfunction()

# Unity builds compile a library's sources in batches, one translation unit each: most of a small
# source's compile time is loading the precompiled header, so batching is several times faster cold.
# Names in anonymous namespaces must therefore be unique within a library.
option(SELVARINEX_UNITY_BUILD "Compile each library's sources in batches" ON)
set(SELVARINEX_UNITY_BATCH 16)

# selvarinex_library(NAME SOURCES ... LIBS ... [PCH client|server])
function(selvarinex_library name)
  cmake_parse_arguments(ARG "" "PCH" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE selvarinex_warnings)
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON
    UNITY_BUILD ${SELVARINEX_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE ${SELVARINEX_UNITY_BATCH})
  if(ARG_PCH)
    selvarinex_use_pch(${name} ${ARG_PCH})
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
    selvarinex_use_pch(${name} client_test)
  elseif(ARG_PCH)
    selvarinex_use_pch(${name} ${ARG_PCH})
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
