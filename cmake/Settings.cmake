# Build-time settings of the client. The defaults point at the stand-in on loopback; a settings
# file given at launch (qwjds --settings FILE) overrides any of them.
set(QWJDS_STANDIN "http://127.0.0.1:18080" CACHE STRING "Default host of every service")
set(QWJDS_FREE_TRAFFIC_SERVICE_ROOT "${QWJDS_STANDIN}/mobservice/" CACHE STRING "Free-traffic service root")
set(QWJDS_PRIMARY_SERVICE_ROOT "${QWJDS_STANDIN}/mobservice/" CACHE STRING "Primary service root")
set(QWJDS_POINTS_SERVICE_ROOT "${QWJDS_STANDIN}/yerapi/info/IntergralSys.ashx" CACHE STRING "Points service, first root")
set(QWJDS_POINTS_SERVICE_SECOND_ROOT "${QWJDS_STANDIN}/yerapi/info/IntergralSys.ashx" CACHE STRING "Points service, second root")
set(QWJDS_SINGLE_SIGN_ON_HOST "${QWJDS_STANDIN}" CACHE STRING "Scheme and host of the single-sign-on endpoint")
set(QWJDS_STORE_LOOKUP_ADDRESS "${QWJDS_STANDIN}/store/lookup?id=1000000001" CACHE STRING "Store lookup address")
set(QWJDS_STORE_PAGE_ADDRESS "${QWJDS_STANDIN}/store/app/1000000001" CACHE STRING "Store page address")
set(QWJDS_STATISTICS_APP_KEY "7e31a90b42" CACHE STRING "Usage-statistics application key")
set(QWJDS_SIGNING_SECRET "qwjd" CACHE STRING "Signing secret of the challenge service")
set(QWJDS_SINGLE_SIGN_ON_APP_KEY "5d2c9e41" CACHE STRING "Application key of the single-sign-on service")
set(QWJDS_PARENT_APP_BUNDLE_ID "cn.zhiyuan.parent" CACHE STRING "Bundle identifier of the companion parent app")
set(QWJDS_DEVICE_INTERFACE "en0" CACHE STRING "Network interface whose hardware address identifies the device")

configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
