// The name of the DOM feature every part of the module asks the registry for.
#pragma once

#include <xercesc/util/XercesDefs.hpp>

inline constexpr XMLCh kCoreFeature[] = {u'C', u'o', u'r', u'e', 0};
