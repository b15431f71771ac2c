# The deployment values (foundation/environment/build_settings.h.in), shared by the app's build and the fuzz
# build. Nothing secret lives in the sources: a release build passes its own values here.
set(MARLEVO_PROD_API_ROOT "https://lk.marlevo.ru" CACHE STRING "Personal-account server, prod flavour")
set(MARLEVO_DEV_API_ROOT "https://lk-test.marlevo.ru" CACHE STRING "Personal-account server, dev flavour")
set(MARLEVO_DMS_API_ROOT "https://dms.marlevo.ru" CACHE STRING "Medical-cabinet server")
include(${CMAKE_CURRENT_LIST_DIR}/release_checks.cmake)
set(MARLEVO_SECURE_KEY "${MARLEVO_DEFAULT_SECURE_KEY}" CACHE STRING "Secret of the encrypted storage file (9 characters)")
set(MARLEVO_DEBUG_CODE "${MARLEVO_DEFAULT_DEBUG_CODE}" CACHE STRING "Access code of the hidden debug tools (4 characters)")
set(MARLEVO_ACCIDENT_HELP_URL "https://marlevo.ru/insured-events" CACHE STRING "The insurer's accident-help web page")
set(MARLEVO_LICENSE_URL "https://marlevo.ru/license" CACHE STRING "The insurer's licence page")
set(MARLEVO_SITE_URL "https://marlevo.ru" CACHE STRING "The insurer's web site")
set(MARLEVO_CALL_CENTER_PHONE "8 800 100-00-00" CACHE STRING "The insurer's call-centre phone number")
set(MARLEVO_TRAVEL_DOCS_URL "https://travel.marlevo.ru" CACHE STRING "The insurer's travel-documents site")
set(MARLEVO_KID_HOST "https://lk.marlevo.ru" CACHE STRING "Customer-cabinet site (https) holding the mortgage key-information documents")
set(MARLEVO_TILE_SERVER_URL "https://tile.openstreetmap.org" CACHE STRING "Map tile server (https); tiles are {server}/{z}/{x}/{y}.png")
set(MARLEVO_ANALYTICS_KEY "00000000-0000-0000-0000-000000000000" CACHE STRING "Analytics API key (UUID form)")

# The hosts a payment page's return address (its success or failure page) may come from, besides the
# origin the page was opened on: the insurer's own site and servers unless a build names others. Each
# is "host" or "host:port" and is taken as an https origin (port 443 unless named).
set(marlevo_own_hosts)
foreach(url IN ITEMS "${MARLEVO_SITE_URL}" "${MARLEVO_PROD_API_ROOT}" "${MARLEVO_DEV_API_ROOT}" "${MARLEVO_DMS_API_ROOT}")
    if(url MATCHES "^[A-Za-z]+://([^/?#]+)")
        list(APPEND marlevo_own_hosts ${CMAKE_MATCH_1})
    endif()
endforeach()
list(REMOVE_DUPLICATES marlevo_own_hosts)
set(MARLEVO_PAYMENT_RETURN_HOSTS "${marlevo_own_hosts}" CACHE STRING
    "Hosts (a CMake list of host or host:port, https) a payment page's success and failure addresses may come from, besides the page's own origin")

# Writes build_settings.h into `dir`.
function(marlevo_write_build_settings dir)
    list(JOIN MARLEVO_PAYMENT_RETURN_HOSTS "," MARLEVO_PAYMENT_RETURN_HOSTS_TEXT)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../foundation/environment/build_settings.h.in ${dir}/build_settings.h @ONLY)
endfunction()
