# vesk_add_gtest(<name> [DESKTOP] SOURCES <files...> [LIBS <targets...>])
# Builds build/tests/<name>.exe linked with GoogleMock's main and registers its tests with ctest. Discovery runs at
# test time, through Wine, so the build never needs to start a Windows program.
#
# All tests share one X display, and with it the foreground window, focus, capture and the cursor. A test that
# relies on any of these belongs to a suite whose name ends in "Desktop" (e.g. `TEST_F(WidgetsDesktop, ...)`):
# such tests take the desktop lock and never run beside each other; all others run in parallel. DESKTOP puts every
# test of the program under that lock: for programs whose tests start the product's programs or change the
# registry key both programs read, which every such test of the prefix shares.
include(GoogleTest)

function(vesk_add_gtest name)
    cmake_parse_arguments(ARG "DESKTOP" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE vesk_options vesk_test_paths ${ARG_LIBS} gmock_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set(desktop_filter "*Desktop.*")
    if(ARG_DESKTOP)
        set(desktop_filter "*")
    else()
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60
            TEST_FILTER "-*Desktop.*"
            PROPERTIES TIMEOUT 90)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        TEST_FILTER "${desktop_filter}"
        PROPERTIES TIMEOUT 90 RESOURCE_LOCK desktop)
endfunction()
