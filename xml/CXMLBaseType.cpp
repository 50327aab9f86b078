// The range grammar shared by the numeric typed values.
#include "xml/CXMLBaseType.h"

#include "util/StringUtils.h"

