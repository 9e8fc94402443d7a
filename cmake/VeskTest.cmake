# vesk_add_gtest(<name> SOURCES <files...> [LIBS <targets...>])
# Builds build/tests/<name>.exe linked with GoogleMock's main and registers its tests with ctest. Discovery runs at
# test time, through Wine, so the build never needs to start a Windows program.
#
# All tests share one X display, and with it the foreground window, focus, capture and the cursor. A test that
# relies on any of these belongs to a suite whose name ends in "Desktop" (e.g. `TEST_F(WidgetsDesktop, ...)`):
# such tests take the desktop lock and never run beside each other; all others run in parallel.
include(GoogleTest)

function(vesk_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE vesk_options vesk_test_paths ${ARG_LIBS} gmock_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        TEST_FILTER "-*Desktop.*"
        PROPERTIES TIMEOUT 90)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        TEST_FILTER "*Desktop.*"
        PROPERTIES TIMEOUT 90 RESOURCE_LOCK desktop)
endfunction()
