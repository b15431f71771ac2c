# The deployment secrets in the sources are public: a release build must bring its own.
set(MARLEVO_DEFAULT_SECURE_KEY "mrlv7Qx2k")
set(MARLEVO_DEFAULT_DEBUG_CODE "2580")

# Fails the configuration of an optimised build that keeps a default secret. Debug builds (and
# the tests) keep the defaults.
function(marlevo_check_release_settings build_type secure_key debug_code)
    if(NOT build_type MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
        return()
    endif()
    set(left_at_default)
    if(secure_key STREQUAL MARLEVO_DEFAULT_SECURE_KEY)
        list(APPEND left_at_default MARLEVO_SECURE_KEY)
    endif()
    if(debug_code STREQUAL MARLEVO_DEFAULT_DEBUG_CODE)
        list(APPEND left_at_default MARLEVO_DEBUG_CODE)
    endif()
    if(left_at_default)
        list(JOIN left_at_default ", " names)
        message(FATAL_ERROR "A ${build_type} build needs its own ${names}: the default value is public. "
                            "Pass -D<name>=<value> when configuring.")
    endif()
endfunction()
