// The names of the attributes the rules of command-parameter files read, as
// the DOM holds them; the checker and its node filters look them up by these.
#pragma once

#include <xercesc/util/XercesDefs.hpp>

inline constexpr XMLCh kNameAttribute[] = u"name";
inline constexpr XMLCh kKeyAttribute[] = u"key";
inline constexpr XMLCh kDescriptionAttribute[] = u"description";
inline constexpr XMLCh kValueAttribute[] = u"value";
inline constexpr XMLCh kRangeAttribute[] = u"range";
