# Helpers of the verify_xml script tests, on top of testutil.tcl: the
# Messaging::Message calls, parameter files, and the outcome of one call in a
# form tests can compare.

source [file join [file dirname [info script]] testutil.tcl]

namespace eval ::verifyutil {
    variable calls {}
}

# Record every Messaging::Message call as its words, and let the host's own
# procedure format the text, kept off stderr as AppMgr::Message is. It stays
# in its namespace, where it finds its catalogue.
if {[info commands ::Messaging::HostMessage] eq ""} {
    rename ::Messaging::Message ::Messaging::HostMessage
}
proc ::Messaging::Message {args} {
    lappend ::verifyutil::calls $args
    return [HostMessage -dontsendtostream {*}$args]
}

# messageCalls --
#   The words of each Messaging::Message call since the last call; clears them.
proc messageCalls {} {
    set captured $::verifyutil::calls
    set ::verifyutil::calls {}
    return $captured
}

# makeXml name xml --
#   The parameter file name in the temporary directory, holding xml.
proc makeXml {name xml} {
    return [makeUtf8File $name $xml]
}

# errorText findings --
#   The error verify_xml raises for the findings: the host's COMMAND-0027
#   text, about no file in particular.
proc errorText {findings} {
    return "error: COMMAND-0027: Syntax errors were found in the command parameter\
        file:[joinFindings $findings]"
}

# badIntegerRange range / badDoubleRange range --
#   The finding for a range text that is no integer or double range.
proc badIntegerRange {range} {
    return "$range is an invalid range specification. Some examples of valid range\
        specifications are: 1:3:5, -238:58, or 1,3,5,6"
}
proc badDoubleRange {range} {
    return "$range is an invalid range specification. Some examples of valid range\
        specifications are: 1.6:3.3:5.6, -238.0:58.9, or 1.0,3.0,5.456,6.36"
}

proc joinFindings {findings} {
    set joined {}
    foreach finding $findings {
        append joined "\n\t\t" $finding
    }
    return $joined
}

# verify path --
#   Runs verify_xml on path. Gives {ok result messages calls} for a pass,
#   {failed message messages calls} for a failure status, and {findings
#   finding ...} when it raised the COMMAND-0027 error, after checking that
#   error and the one message call behind it; anything else is an error of
#   the test.
proc verify {path} {
    messages
    messageCalls
    if {![catch {verify_xml -file $path} result options]} {
        return [list ok $result [messages] [messageCalls]]
    }
    set code [hostCode [dict get $options -errorcode]]
    if {$code eq {APPMGR FAILED 2 verify_xml}} {
        return [list failed $result [messages] [messageCalls]]
    }
    if {$code ne {APPMGR EXCEPTION verify_xml}} {
        return -code error "unexpected error $code: $result"
    }
    set calls [messageCalls]
    if {[llength $calls] != 1} {
        return -code error "expected one message call, got: $calls"
    }
    set params [dict get [lindex $calls 0] -params]
    set findings [lrange [split [string map [list "\n\t\t" \x00] [lindex $params 1]] \x00] 1 end]
    set expected [list -severity error -msgid COMMAND-0027 -fileinfo [list {}] \
        -params [list {} [joinFindings $findings]]]
    if {[lindex $calls 0] ne $expected} {
        return -code error "unexpected message call: [lindex $calls 0]"
    }
    if {$result ne [errorText $findings]} {
        return -code error "unexpected error text: $result"
    }
    if {[set others [messages]] ne {}} {
        return -code error "unexpected host messages: $others"
    }
    return [list findings {*}$findings]
}

# findings xml --
#   Writes xml to a parameter file and gives what verify says about it.
proc findings {xml} {
    set path [makeXml params.xml $xml]
    try {
        return [verify $path]
    } finally {
        removeFile params.xml
    }
}
