// The facts of a DOM element, for the rules and the node filters.
#pragma once

#include "verify/CXMLCmdRules.h"

/// The element's type and the attributes the rules read, read where the DOM
/// holds them: valid while the document lives. Its subject is the element.
CXMLCmdFacts FactsOfElement(const xercesc::DOMNode* element);
