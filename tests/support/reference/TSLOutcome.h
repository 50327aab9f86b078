// An application-library entry as a text both readers give: the streaming
// reader and the DOM reader it replaced are compared through it, by the
// corpus test and by the fuzz target (their parser reports through
// verifyoutcome::Reports).
#pragma once

#include "ondemand/OnDemandFunctionEntry.h"

#include <string>

namespace tsloutcome {

/// "name|prettyName|dll|xmlfile|alias|alias".
std::string Row(const OnDemandFunctionEntry& entry);

}  // namespace tsloutcome
