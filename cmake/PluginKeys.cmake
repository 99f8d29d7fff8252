# The application key and secret the plug-in framework is initialised with at launch,
# compiled into Classes/Engine/Ads/PluginKeys.cpp only and never logged. Another build
# may choose its own:
#   cmake -DQUORLIN_PLUGIN_APP_KEY=<32 hex digits> -DQUORLIN_PLUGIN_APP_SECRET=<16 hex digits>
set(QUORLIN_PLUGIN_APP_KEY "6d1f0c9a4be27e5530a8c4f1d97b2e63"
  CACHE STRING "Application key of the plug-in framework (32 hexadecimal digits)")
set(QUORLIN_PLUGIN_APP_SECRET "b3e81a5c07d46f29"
  CACHE STRING "Application secret of the plug-in framework (16 hexadecimal digits)")

quorlin_require_hex(QUORLIN_PLUGIN_APP_KEY 32)
quorlin_require_hex(QUORLIN_PLUGIN_APP_SECRET 16)

# Classes/CMakeLists.txt compiles them into Classes/Engine/Ads/PluginKeys.cpp only.
