# Which build types refuse the default secrets: a table of cases against the check the top-level
# project runs, then one real configuration of the project in Release with the defaults.
include(${SOURCE_DIR}/cmake/release_checks.cmake)

set(failures 0)
function(expect_case build_type key code should_fail)
    file(WRITE ${WORK_DIR}/case.cmake
        "include(${SOURCE_DIR}/cmake/release_checks.cmake)\nmarlevo_check_release_settings(\"${build_type}\" \"${key}\" \"${code}\")\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK_DIR}/case.cmake RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(should_fail AND rc EQUAL 0)
        message(SEND_ERROR "${build_type} with key '${key}' and code '${code}' was accepted")
    elseif(NOT should_fail AND NOT rc EQUAL 0)
        message(SEND_ERROR "${build_type} with key '${key}' and code '${code}' was refused: ${err}")
    endif()
endfunction()

file(MAKE_DIRECTORY ${WORK_DIR})
set(key ${MARLEVO_DEFAULT_SECURE_KEY})
set(code ${MARLEVO_DEFAULT_DEBUG_CODE})
expect_case(Release ${key} ${code} TRUE)
expect_case(Release own-secret-1 ${code} TRUE)
expect_case(RelWithDebInfo ${key} 9137 TRUE)
expect_case(MinSizeRel ${key} 9137 TRUE)
expect_case(Release own-secret-1 9137 FALSE)
expect_case(MinSizeRel own-secret-1 9137 FALSE)
expect_case(Debug ${key} ${code} FALSE)
expect_case("" ${key} ${code} FALSE)

# The project itself stops before building anything.
file(REMOVE_RECURSE ${WORK_DIR}/project)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/project -G ${GENERATOR}
                        -DCMAKE_BUILD_TYPE=Release
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK_DIR}/project)
if(rc EQUAL 0)
    message(SEND_ERROR "a Release configuration with the default secrets succeeded")
elseif(NOT err MATCHES "MARLEVO_SECURE_KEY, MARLEVO_DEBUG_CODE")
    message(SEND_ERROR "the Release configuration failed for another reason: ${err}")
endif()
