# Helpers for the on-demand registration script tests: message capture, a
# recording stand-in for the host's registration procedure, fixture files
# written as UTF-8, and child shells for runs against the host's own procedure.
# Test files keep non-ASCII text in \u escapes: they are sourced in the
# system encoding, which is not UTF-8 under LANG=C.

package require tcltest 2.5
namespace import -force ::tcltest::*

if {[info commands ::RegisterOnDemandApp] eq ""} {
    package require xmlapp
}

namespace eval ::ondemandutil {
    variable messages {}
    variable calls {}
    # Names whose registration the stand-in refuses.
    variable reject {}
    variable childCount 0
}

# The host's own AppMgr::Message writes to stderr, which tcltest counts as a
# failure; keep the messages for the tests to look at instead.
namespace eval ::AppMgr {}
proc ::AppMgr::Message {type text} {
    lappend ::ondemandutil::messages [list $type $text]
}

# Records the words of every call, and fails for a name listed in reject,
# the way the host's procedure fails for an empty name.
proc ::AppMgr::RegisterOnDemandFunction {args} {
    lappend ::ondemandutil::calls $args
    if {[lindex $args 0] in $::ondemandutil::reject} {
        return -code error "rejected [lindex $args 0]"
    }
}

# messages --
#   The {type text} pairs sent since the last call; clears the list.
proc messages {} {
    set captured $::ondemandutil::messages
    set ::ondemandutil::messages {}
    return $captured
}

# calls --
#   The word lists of the registrations since the last call; clears the list.
proc calls {} {
    set captured $::ondemandutil::calls
    set ::ondemandutil::calls {}
    return $captured
}

# outcome cmd ?arg ...? --
#   Runs the command and gives {ok result} or {errorCode message}, so a table
#   of calls can be checked in one comparison.
proc outcome {args} {
    if {[catch {uplevel 1 $args} result options]} {
        return [list [dict get $options -errorcode] $result]
    }
    return [list ok $result]
}

# makeTsl xml ?name? --
#   Writes xml as UTF-8 to a file in the temporary directory and gives its
#   path; removeFile takes it away again.
proc makeTsl {xml {name lib.tsl}} {
    set path [makeFile {} $name]
    set f [open $path wb]
    puts -nonewline $f [encoding convertto utf-8 $xml]
    close $f
    return $path
}

# xmlQuote text --
#   text as it is written in an attribute value or element content.
proc xmlQuote {text} {
    return [string map {& &amp; < &lt; > &gt; \" &quot;} $text]
}

# fn name ?attributes? ?content? --
#   A complete function element; attributes, a dict of values already
#   quoted for XML, override prettyName, dll and xmlfile.
proc fn {name {attributes {}} {content {}}} {
    set values [dict merge {prettyName P dll d xmlfile x} $attributes]
    set text "<$name"
    dict for {key value} $values {
        append text " $key=\"$value\""
    }
    return "$text>$content</$name>"
}

# runChild script --
#   Runs script in a fresh appmgr shell, with the host's own registration
#   procedure, and gives its standard output. The child shows messages on
#   stdout; anything on stderr makes exec, and so the test, fail.
proc runChild {script} {
    set preamble {
        namespace eval ::AppMgr {}
        proc ::AppMgr::Message {type text} { puts "message $type $text" }
    }
    set file [makeFile $preamble$script child[incr ::ondemandutil::childCount].tcl]
    try {
        return [exec [info nameofexecutable] $file]
    } finally {
        removeFile $file
    }
}
