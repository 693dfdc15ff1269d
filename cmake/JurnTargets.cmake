# Helpers that turn the folder layout into targets, so that a new source or test file needs no CMake change.

# jurn_sources(<var> <dir>... [EXCLUDE_UI]): every .cpp/.h below the given folders.
# EXCLUDE_UI leaves out the ui/ subfolders (windows go to their own library).
function(jurn_sources out)
    cmake_parse_arguments(ARG "EXCLUDE_UI;ONLY_UI" "" "" ${ARGN})
    set(files)
    foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
        foreach(f IN LISTS found)
            file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${f})
            if(ARG_EXCLUDE_UI AND rel MATCHES "(^|/)ui/")
                continue()
            endif()
            if(ARG_ONLY_UI AND NOT rel MATCHES "(^|/)ui/")
                continue()
            endif()
            list(APPEND files ${f})
        endforeach()
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# jurn_test_folder(<dir> LIBS <libs...> [LAUNCHER <program>]): one test program per folder of tests/, named
# after the folder, holding every *Test.cpp of it; each test is registered with CTest by gtest_discover_tests.
# LAUNCHER runs each test (and the listing of them) through that program, as the desktop tests run on a display.
function(jurn_test_folder dir)
    cmake_parse_arguments(ARG "" "LAUNCHER" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*Test.cpp)
    if(NOT sources)
        return()
    endif()
    string(REPLACE "/" "_" name "test_${dir}")
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE testsupport ${ARG_LIBS} GTest::gtest GTest::gmock)
    if(ARG_LAUNCHER)
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${ARG_LAUNCHER})
    endif()
    # Under the sanitizers a test that allocates in a tight loop runs some ten times slower.
    set(timeout 300)
    if(JURN_SANITIZE)
        set(timeout 1500)
    endif()
    # One variable only: gtest_discover_tests splits a list of them into separate properties, so that all but the
    # first were lost. The time zone and the locale are set by the test main itself (support/TestMain.cpp).
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                   TIMEOUT ${timeout})
endfunction()

# jurn_library(<name> SOURCES <files...> LINKS <libs...>): a layer's static library. A layer whose folders are
# still empty builds from a generated empty unit, so the chain of layers stays whole.
function(jurn_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_layer.cpp)
    if(NOT EXISTS ${empty})
        file(WRITE ${empty} "// layer ${name}\n")
    endif()
    add_library(${name} STATIC ${ARG_SOURCES} ${empty})
    # When the globs find other files than last time (a merge brought a window), moc must run again: its
    # dependency file cannot name a header it has never seen, so the stamp of the last run is dropped.
    set(lista ${CMAKE_CURRENT_BINARY_DIR}/${name}_fuentes.txt)
    string(REPLACE ";" "\n" texto "${ARG_SOURCES}")
    set(anterior "")
    if(EXISTS ${lista})
        file(READ ${lista} anterior)
    endif()
    if(NOT anterior STREQUAL texto)
        file(WRITE ${lista} "${texto}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()
