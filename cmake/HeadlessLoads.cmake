# Runs PROGRAM with ARGS (a ;-list) under the dynamic loader's file trace and fails when it does
# not exit 0 or when it loads a windowing or GL library (SDL, libGL, EGL, GLX, LLVM), the window
# layer, libcurl, which waits for the first request, or the drawing layer and pango, which wait
# for the first picture. Used by CTest:
# cmake -DPROGRAM=... -DARGS=... -P HeadlessLoads.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files ${PROGRAM} ${ARGS}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${ARGS} exited with ${status}\n${err}")
endif()
string(REGEX MATCHALL "file=[^ \n]*(libSDL2|libGL|libEGL|libGLX|libLLVM|libplatform_window|libcurl|libplatform_render|libpango)[^ \n]*"
       loaded "${err}")
if(loaded)
  list(REMOVE_DUPLICATES loaded)
  message(FATAL_ERROR "${PROGRAM} ${ARGS} loaded ${loaded}")
endif()
if(NOT err MATCHES "file=")
  message(FATAL_ERROR "no loader trace from ${PROGRAM}: ${err}")
endif()
