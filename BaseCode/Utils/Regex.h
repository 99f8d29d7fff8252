#pragma once
// <regex> without GCC 12's false "may be used uninitialized" report from inside
// libstdc++'s regex compiler (seen when optimising with sanitizers). Include this
// instead of <regex>.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
