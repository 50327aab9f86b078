# XMLApp's Tcl side, sourced by package xmlapp once its library is loaded:
# the default time stamp of a report and the module's catalogue entries. A
# script may redefine the procedure and change the entries, and tests do.

namespace eval ::XMLApp {}

proc ::XMLApp::GetCurrentTimeStamp {} {
    clock format [clock seconds] -format {%Y-%m-%d %H:%M:%S}
}

# verify_xml found the parameter file faulty; %1 holds its findings.
dict set ::Messaging::catalogue COMMAND-0027 \
    {Syntax errors were found in the command parameter file:%1}
