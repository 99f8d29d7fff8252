/*
 * Hands out the key and IV text the build defines; without both definitions, compilation stops.
 */
#include "BaseCode/Resources/ResourceKeys.h"

#if !defined(QUORLIN_RESOURCE_KEY) || !defined(QUORLIN_RESOURCE_IV)
#error "QUORLIN_RESOURCE_KEY and QUORLIN_RESOURCE_IV come from cmake/ResourceKeys.cmake"
#endif

std::string ResourceKeys::keyHex() {
    return QUORLIN_RESOURCE_KEY;
}

std::string ResourceKeys::ivHex() {
    return QUORLIN_RESOURCE_IV;
}
