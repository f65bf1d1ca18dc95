# Build-time settings of the client. The defaults point at the stand-in on loopback; a settings
# file given at launch (qwjds --settings FILE) overrides any of them.
set(QWJDS_STANDIN "http://127.0.0.1:18080" CACHE STRING "Default host of every service")
set(QWJDS_FREE_TRAFFIC_SERVICE_ROOT "${QWJDS_STANDIN}/mobservice/" CACHE STRING "Free-traffic service root")
set(QWJDS_PRIMARY_SERVICE_ROOT "${QWJDS_STANDIN}/mobservice/" CACHE STRING "Primary service root")
set(QWJDS_POINTS_SERVICE_ROOT "${QWJDS_STANDIN}/yerapi/info/IntergralSys.ashx" CACHE STRING "Points service, first root")
set(QWJDS_POINTS_SERVICE_FREE_CHARGE_ROOT "${QWJDS_STANDIN}/yerapi/info/IntergralSys.ashx" CACHE STRING "Points service, root when free of charge")
set(QWJDS_SSO_ENDPOINT "${QWJDS_STANDIN}/SSO.ashx" CACHE STRING "Single-sign-on endpoint")
set(QWJDS_STORE_LOOKUP_URL "${QWJDS_STANDIN}/store/lookup" CACHE STRING "Store lookup address")
set(QWJDS_STORE_PAGE_URL "${QWJDS_STANDIN}/store/app" CACHE STRING "Store page address")
set(QWJDS_STATS_APP_KEY "7e31a90b42" CACHE STRING "Usage-statistics application key")
set(QWJDS_SIGNING_SECRET "qwjd" CACHE STRING "Signing secret of the challenge service")
set(QWJDS_SSO_APP_KEY "5b8e2f0a" CACHE STRING "Application key of the single-sign-on service")
set(QWJDS_PARENT_APP_BUNDLE_ID "cn.qingwu.parent" CACHE STRING "Bundle identifier of the companion parent app")
set(QWJDS_MAX_ANSWER_BYTES "16777216" CACHE STRING "Longest service answer taken, in bytes after unpacking")
set(QWJDS_MAX_HTML_BYTES "262144" CACHE STRING "Longest HTML text a web view lays out, in bytes; the rest is cut")
set(QWJDS_IMAGE_CACHE_BYTES "67108864" CACHE STRING "Largest total of the image cache's files, in bytes")
set(QWJDS_DEVICE_INTERFACE "" CACHE STRING "Network interface whose hardware address identifies the device; empty: the first one that is up, not loopback, with a 6-byte address")


# Where the application package's interface files and images are.
set(QWJDS_RESOURCES_DIR "${CMAKE_SOURCE_DIR}/resources" CACHE PATH "Interface files and images")

configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
