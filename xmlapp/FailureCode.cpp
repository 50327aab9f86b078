#include "xmlapp/FailureCode.h"

#include "host/AppMgr.h"
#include "host/TclDataObj.h"

void SetFailureCode(const char* command, std::initializer_list<std::string> words)
{
    CTclDataObj code;
    code.MakeList();
    code.AppendText("APPMGR");
    code.AppendText("FAILED");
    code.AppendText("2");
    code.AppendText(command);
    for (const std::string& word : words)
        code.AppendText(word);
    CTclDataObj options;
    options.MakeList();
    options.AppendText("-errorcode");
    options.AppendObject(code);
    CAppMgr::SetErrorOptions(options);
}
