# Helpers of the on-demand registration script tests, on top of testutil.tcl:
# a recording stand-in for the host's registration procedure and library
# files. Child shells (runChild) keep the host's own procedure.

source [file join [file dirname [info script]] testutil.tcl]

namespace eval ::ondemandutil {
    variable calls {}
    # Names whose registration the stand-in refuses.
    variable reject {}
}

# Records the words of every call, and fails for a name listed in reject,
# the way the host's procedure fails for an empty name.
proc ::AppMgr::RegisterOnDemandFunction {args} {
    lappend ::ondemandutil::calls $args
    if {[lindex $args 0] in $::ondemandutil::reject} {
        return -code error "rejected [lindex $args 0]"
    }
}

# calls --
#   The word lists of the registrations since the last call; clears the list.
proc calls {} {
    set captured $::ondemandutil::calls
    set ::ondemandutil::calls {}
    return $captured
}

# makeTsl xml ?name? --
#   A library file in the temporary directory holding xml; gives its path,
#   removeFile takes it away again.
proc makeTsl {xml {name lib.tsl}} {
    return [makeUtf8File $name $xml]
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
