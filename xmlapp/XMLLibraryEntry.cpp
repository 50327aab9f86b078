// The one exported function of libxmlapp-xml.so (XMLCommands.h).
#include "xmlapp/XMLCommandSet.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) CXMLCommands* XMLApp_NewXMLCommands(
    unsigned interfaceVersion, CXMLCommandContext& context)
{
    if (interfaceVersion != kXMLCommandsInterface)
        return nullptr;
    return new CXMLCommandSet(context);
}

// The plug-in calls it through this type.
static_assert(std::is_same_v<decltype(XMLApp_NewXMLCommands), TNewXMLCommands>);
