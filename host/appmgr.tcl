# The procedures of the host, sourced by Appmgr_Init from the folder of
# libappmgr once per interpreter. A script may redefine any of them: tests
# capture messages with them, a deployment points them at its own log or
# catalogue.
namespace eval ::AppMgr {
    variable onDemandFunctions {}
    # Name -> position in onDemandFunctions, so that a registration finds
    # its earlier entry without a scan of the list.
    variable onDemandIndex {}
    # Package name -> 1 once the package's Tcl side ran in this interpreter
    # (host/PluginIndex.tcl.in).
    variable sourced
    array set sourced {}
}

# Where CAppMgr::SendMsg sends a plug-in's message; 2 is an error. Through
# AppMgr::Print: during a plug-in command the line waits for its end, and a
# failed command's messages are its error, not printed besides.
proc ::AppMgr::Message {type text} {
    switch -- $type {
        0 {set kind Info}
        1 {set kind Warning}
        default {set kind Error}
    }
    ::AppMgr::Print stderr "$kind: $text"
}

proc ::AppMgr::RegisterOnDemandFunction {name prettyName dll xmlfile {aliases {}}} {
    variable onDemandFunctions
    variable onDemandIndex
    if {$name eq ""} {
        return -code error -errorcode {APPMGR ONDEMAND EMPTYNAME} \
            "on-demand function name must not be empty"
    }
    # A list of the ten words is the dict AppMgr::OnDemandFunctions gives,
    # word for word, at a third of the memory: a dict keeps a hash table
    # per entry, and a library file registers thousands of them.
    set entry [list name $name prettyName $prettyName dll $dll \
        xmlfile $xmlfile aliases $aliases]
    # Each name is in the list once, so the index has one key per entry
    # unless a script set the list itself; then it is read afresh, and the
    # first entry of a name counts, as a scan would find it.
    if {[dict size $onDemandIndex] != [llength $onDemandFunctions]} {
        set onDemandIndex {}
        set position 0
        foreach existing $onDemandFunctions {
            set key [dict get $existing name]
            if {![dict exists $onDemandIndex $key]} {
                dict set onDemandIndex $key $position
            }
            incr position
        }
    }
    # A name registered again replaces its earlier registration in place.
    if {[dict exists $onDemandIndex $name]} {
        lset onDemandFunctions [dict get $onDemandIndex $name] $entry
        return
    }
    dict set onDemandIndex $name [llength $onDemandFunctions]
    lappend onDemandFunctions $entry
    return
}

proc ::AppMgr::OnDemandFunctions {} {
    variable onDemandFunctions
    return $onDemandFunctions
}

namespace eval ::Messaging {
    # Message ID -> text; %1, %2, ... stand for the parameters. Each plug-in
    # package adds its own entries.
    variable catalogue {}
}

# Fill textVar template params --
#   Appends template to the variable, each %N replaced by element N of
#   params (element 0 is a placeholder). Where digits follow "%", the longest
#   run of them that names an element counts, so %12 is element 12, and with
#   fewer elements element 1 followed by "2"; other text stays as it is.
#   Values are appended as they are, never converted: [string map] would
#   make a copy of twice its size of every value, and a value can be the
#   hundreds of megabytes of a verification's findings.
proc ::Messaging::Fill {textVar template params} {
    upvar 1 $textVar text
    set last [expr {[llength $params] - 1}]
    set from 0
    foreach match [regexp -all -inline -indices {%[1-9][0-9]*} $template] {
        lassign $match start end
        set digits [string range $template $start+1 $end]
        while {$digits ne "" && $digits > $last} {
            set digits [string range $digits 0 end-1]
        }
        if {$digits eq ""} {
            continue
        }
        append text [string range $template $from $start-1]
        append text [lindex $params $digits]
        set from [expr {$start + 1 + [string length $digits]}]
    }
    append text [string range $template $from end]
}

# Formats "?FILE?:?LINE?: SEVERITY: ID: TEXT" and returns it. Element 0 of
# -params is a placeholder; %1 is element 1. Its switches are those its help
# declares (AppMgr::help Messaging::Message), handed over as messageSyntax
# before this file is sourced, so the two cannot disagree.
proc ::Messaging::Message {args} {
    variable catalogue
    variable messageSyntax
    set flags [dict get $messageSyntax flags]
    set toStream 1
    for {set i 0} {$i < [llength $args]} {incr i} {
        set option [tcl::prefix match -message option \
            [dict get $messageSyntax switches] [lindex $args $i]]
        if {$option in $flags} {
            set toStream 0
            continue
        }
        if {$i + 1 == [llength $args]} {
            return -code error -errorcode {TCL WRONGARGS} \
                "missing value for option \"$option\""
        }
        set value($option) [lindex $args [incr i]]
    }
    foreach option [dict get $messageSyntax required] {
        if {![info exists value($option)]} {
            return -code error -errorcode {TCL WRONGARGS} \
                "wrong # args: should be \"[dict get $messageSyntax usage]\""
        }
    }
    set severity $value(-severity)
    set id $value(-msgid)
    # Not through expr, which would try the list as a number and so give it
    # a string form: a copy of every parameter.
    set params {}
    if {[info exists value(-params)]} {
        set params $value(-params)
    }

    # An empty file name means the message is about no file in particular.
    set text "$severity: $id: "
    if {[info exists value(-fileinfo)] && [lindex $value(-fileinfo) 0] ne ""} {
        lassign $value(-fileinfo) file line
        set text [expr {$line eq "" ? "$file: $text" : "$file:$line: $text"}]
    }
    if {[dict exists $catalogue $id]} {
        Fill text [dict get $catalogue $id] $params
    } else {
        append text "unknown message ID, parameters:"
        foreach param [lrange $params 1 end] {
            append text " \"$param\""
        }
    }
    # Held like AppMgr::Message's line while a plug-in command runs: the
    # text of Messaging::Error becomes the command's error.
    if {$toStream} {
        ::AppMgr::Print [expr {$severity in {error error_and_continue} ? "stderr" : "stdout"}] \
            $text
    }
    return $text
}
