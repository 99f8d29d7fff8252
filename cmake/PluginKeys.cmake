# The application key and secret the plug-in framework is initialised with at launch,
# compiled into Classes/Engine/Ads/PluginKeys.cpp only and never logged. Another build
# may choose its own:
#   cmake -DQUORLIN_PLUGIN_APP_KEY=<32 hex digits> -DQUORLIN_PLUGIN_APP_SECRET=<16 hex digits>
set(QUORLIN_PLUGIN_APP_KEY "6d1f0c9a4be27e5530a8c4f1d97b2e63"
  CACHE STRING "Application key of the plug-in framework (32 hexadecimal digits)")
set(QUORLIN_PLUGIN_APP_SECRET "b3e81a5c07d46f29"
  CACHE STRING "Application secret of the plug-in framework (16 hexadecimal digits)")

if(NOT QUORLIN_PLUGIN_APP_KEY MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "QUORLIN_PLUGIN_APP_KEY must be 32 hexadecimal digits")
endif()
string(LENGTH "${QUORLIN_PLUGIN_APP_KEY}" quorlin_plugin_key_length)
if(NOT quorlin_plugin_key_length EQUAL 32)
  message(FATAL_ERROR "QUORLIN_PLUGIN_APP_KEY must be 32 hexadecimal digits")
endif()
if(NOT QUORLIN_PLUGIN_APP_SECRET MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "QUORLIN_PLUGIN_APP_SECRET must be 16 hexadecimal digits")
endif()
string(LENGTH "${QUORLIN_PLUGIN_APP_SECRET}" quorlin_plugin_secret_length)
if(NOT quorlin_plugin_secret_length EQUAL 16)
  message(FATAL_ERROR "QUORLIN_PLUGIN_APP_SECRET must be 16 hexadecimal digits")
endif()

set_property(SOURCE ${CMAKE_SOURCE_DIR}/Classes/Engine/Ads/PluginKeys.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  QUORLIN_PLUGIN_APP_KEY="${QUORLIN_PLUGIN_APP_KEY}" QUORLIN_PLUGIN_APP_SECRET="${QUORLIN_PLUGIN_APP_SECRET}")
