# vesk_add_gtest(<name> SOURCES <files...> [LIBS <targets...>])
# Builds build/tests/<name>.exe linked with GoogleMock's main and registers its tests with ctest. Discovery runs at
# test time, through Wine, so the build never needs to start a Windows program.
include(GoogleTest)

function(vesk_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE vesk_options vesk_test_paths ${ARG_LIBS} gmock_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 120)
endfunction()
