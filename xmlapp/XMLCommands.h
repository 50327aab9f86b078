// What the plug-in and its XML library share. The commands that read XML
// have their handlers in a library of their own, libxmlapp-xml.so, which
// alone links the XML parser: the plug-in loads it at the first call of
// one of them, so a script that only builds and writes reports never loads
// the parser and the libraries it brings. Nothing here includes the parser.
//
// A command that reads XML (parses a file, or needs anything of Xerces):
//   1. a name in TXMLCommand below;
//   2. its row in CommandTable.cpp, with the handler
//      &CXMLApp::CmdXML<TXMLCommand::Name>;
//   3. its handler in CXMLCommandSet (XMLCommandSet.h), a case in its Run,
//      and its source in xmlapp_xmlcommands (CMakeLists.txt).
// Help and the command table stay the plug-in's: users see one table.
#pragma once

#include "host/AppStatus.h"

class CCmdArguments;
class CTclResultObj;
class CXMLReportStore;

/// The commands whose handlers are in the XML library.
enum class TXMLCommand : unsigned {
    VerifyXml,
    RegisterOnDemandApp,
    ReadReport,
    CompareReports,
    ExportTally,
    RenderReports,
};

/// What the XML library's handlers may use of the plug-in; it lives as long
/// as the library's command set. Code of the plug-in's static libraries
/// (reports, utilities) that the XML library links too runs as a second
/// copy there, so it must keep no state of its own outside its objects.
struct CXMLCommandContext {
    CXMLReportStore& reports;
};

/// The XML library's handlers, behind one call.
class CXMLCommands {
public:
    virtual ~CXMLCommands() = default;
    virtual TAppStatus Run(TXMLCommand command, CCmdArguments* args, CTclResultObj* result) = 0;
};

/// The library's one exported function: a new command set working for
/// context, which the caller deletes before it unloads the library; null
/// when interfaceVersion is not the library's own (a library of another
/// build).
extern "C" typedef CXMLCommands* TNewXMLCommands(unsigned interfaceVersion,
                                                 CXMLCommandContext& context);

inline constexpr char kNewXMLCommandsName[] = "XMLApp_NewXMLCommands";
/// Changes with every change of this header that both sides must agree on.
inline constexpr unsigned kXMLCommandsInterface = 3;
