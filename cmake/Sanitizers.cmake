# JURN_SANITIZE builds every target with AddressSanitizer and UndefinedBehaviorSanitizer (make asan, build-asan/):
# memory faults and undefined arithmetic stop the program where they happen. A debugging build, never CI's.
option(JURN_SANITIZE "Build every target with -fsanitize=address,undefined" OFF)
set(JURN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer)
if(JURN_SANITIZE)
    add_compile_options(${JURN_SANITIZER_FLAGS})
    add_link_options(${JURN_SANITIZER_FLAGS})
endif()

# jurn_without_sanitizers(<target>): a module loaded into a program built without the sanitizers' runtime (the
# sqlite3 tool loads the collation's extension) must not need it, or it refuses to load.
function(jurn_without_sanitizers target)
    if(NOT JURN_SANITIZE)
        return()
    endif()
    foreach(property COMPILE_OPTIONS LINK_OPTIONS)
        get_target_property(options ${target} ${property})
        if(options)
            list(REMOVE_ITEM options ${JURN_SANITIZER_FLAGS})
            set_target_properties(${target} PROPERTIES ${property} "${options}")
        endif()
    endforeach()
endfunction()
