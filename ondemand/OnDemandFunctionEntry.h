// One function of an application-library file, as the host registers it.
#pragma once

#include <list>
#include <string>

struct OnDemandFunctionEntry {
    std::string name;        ///< tag name of the function element
    std::string prettyName;  ///< display name
    std::string dll;         ///< library that implements the function
    std::string xmlfile;     ///< XML description file of the function
    std::list<std::string> aliases;  ///< further names, lower-case, in document order
};
