# HostTest's Tcl side, sourced by package appmgr_testplugin: a procedure and
# a catalogue entry of its own, as a real plug-in's package brings them.
# tests/host.test counts how often it ran.

namespace eval ::HostTest {
    variable sourced
    incr sourced
}

proc ::HostTest::Greeting {} {
    return "hello from HostTest"
}

dict set ::Messaging::catalogue HOSTTEST-0001 {HostTest greets %1}
