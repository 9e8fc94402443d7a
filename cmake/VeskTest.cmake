# vesk_add_gtest(<name> [DESKTOP] SOURCES <files...> [LIBS <targets...>])
# Builds build/tests/<name>.exe linked with GoogleMock's main, a private stand-in state and the real-input helpers
# (tests/support), and registers its tests with ctest. Discovery runs at test time, through Wine, so the build never
# needs to start a Windows program.
#
# Most tests run side by side in the suite's Wine prefix on one shared display. A test that relies on the
# display's foreground window, focus, capture or cursor belongs to a suite whose name ends in "Desktop" (e.g.
# `TEST_F(WidgetsDesktop, ...)`): such a test takes one of the suite's desktops, a display with a Wine prefix of
# its own, for itself alone; tests on different desktops run at the same time. DESKTOP gives every test of the
# program a desktop: for programs whose tests start the product's programs or change the registry key both
# programs read, which the tests of one prefix would otherwise share.
#
# A desktop test drives real windows (a popup shown and hidden costs seconds under Wine) and may run while the rest
# of the suite loads the machine: its time-out is twice the others'.
#
# ctest hands out the desktops as the resource "desktops" (scripts/test writes the resource file, one slot per
# desktop); scripts/test-wine runs each test in the prefix and on the display of the desktop it was given.
include(GoogleTest)

function(vesk_add_gtest name)
    cmake_parse_arguments(ARG "DESKTOP" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE vesk_options vesk_test_paths vesk_test_state vesk_test_input ${ARG_LIBS} gmock_main)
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
        PROPERTIES TIMEOUT 180 RESOURCE_GROUPS "desktops:1" ENVIRONMENT "VESK_DESKTOP_TEST=1")
endfunction()
