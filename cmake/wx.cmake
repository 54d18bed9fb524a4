# The toolkit's flags come from wx-config: one call for the window-free core
# (base, xml, net) and one for the window side.
find_program(WX_CONFIG wx-config REQUIRED)

function(wx_config_query out)
  execute_process(COMMAND ${WX_CONFIG} ${ARGN} OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "wx-config ${ARGN} failed")
  endif()
  separate_arguments(value UNIX_COMMAND "${value}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

wx_config_query(WX_BASE_LIBS --libs base,xml,net)
wx_config_query(WX_GUI_LIBS --libs html,xml,net,core,base)
wx_config_query(WX_GUI_FLAGS --cxxflags html,xml,net,core,base)

# Split the window-side flags into include folders, definitions and the rest;
# the core adds wxUSE_GUI=0 itself.
set(WX_INCLUDE_DIRS)
set(WX_COMMON_DEFINITIONS)
set(WX_GUI_CXXFLAGS)
foreach(flag ${WX_GUI_FLAGS})
  if(flag MATCHES "^-I(.*)")
    list(APPEND WX_INCLUDE_DIRS ${CMAKE_MATCH_1})
  elseif(flag MATCHES "^-D(.*)")
    list(APPEND WX_COMMON_DEFINITIONS ${CMAKE_MATCH_1})
  else()
    list(APPEND WX_GUI_CXXFLAGS ${flag})
  endif()
endforeach()
