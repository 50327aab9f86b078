# The peer of bench/readback_bench's read-back, run in plain tclsh: tDOM's
# `dom parse` of the same file, from its channel.
# usage: tclsh tdom_parse.tcl FILE -> "us=T"
package require tdom
set t0 [clock microseconds]
set f [open [lindex $argv 0] r]
fconfigure $f -encoding utf-8
set doc [dom parse -channel $f]
close $f
set t1 [clock microseconds]
puts "us=[expr {$t1 - $t0}]"
