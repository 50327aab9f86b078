# A run report, built and written the way a tool's scripts do it.
# Usage: appmgr demo.tcl ?OUTPUT-FOLDER?
set outDir [expr {$argc > 0 ? [lindex $argv 0] : [pwd]}]
file mkdir $outDir
set reportPath [file join $outDir run1.xml]

CreateReport -report run1
AddReportRootAttribute -report run1 -name tool -value "fixed-point synthesis"
AddReportRootAttribute -report run1 -name version -value 1.0

AddReportSection -report run1 -section Summary
AddDataItemsToReportSection -report run1 -section Summary \
    -key {Design Clock Author} -value {fir_filter {100 MHz} Müller}
# GeneralInfo receives the time-stamp row when the report is written.
AddTableToSection -report run1 -section Summary -table GeneralInfo
AddTableToSection -report run1 -section Summary -table Settings
AddRowToTable -report run1 -table Settings -rowName Setting \
    -key {NAME VALUE} -value {target fpga}
AddTableToSection -report run1 -section Summary -table Resources

AddReportSection -report run1 -section Timing
AddTableToSection -report run1 -section Timing -table Paths
foreach {from to delay} {in_reg mul_0 2.1µs mul_0 acc 3.4µs acc out_reg 1.2µs} {
    AddRowToTable -report run1 -table Paths -rowName Path \
        -key {FROM TO DELAY} -value [list $from $to $delay]
}

# Resources per entity; "*" counts as MUL, ">" as GT.
foreach {entity resource count} {
    fir DFF 16   fir * 4   fir + 3
    acc DFF 8    acc + 1   acc > 2
} {
    IncrementResourceTally -report run1 -table Resources -type Use \
        -entity $entity -resource $resource -count $count
}

WriteReport -report run1 -path $reportPath
puts "Report written to [WriteReport -lastreport]"

# On-demand functions: register the example application library and show
# what the host recorded.
RegisterOnDemandApp [file join [file dirname [info script]] functions.tsl]
foreach function [AppMgr::OnDemandFunctions] {
    dict with function {
        puts [format "%-10s %-36s %s %s aliases: %s" $name $prettyName $dll $xmlfile $aliases]
    }
}

# Command-parameter files: a sound one passes, a faulty one fails with every
# finding in one error.
set examples [file dirname [file normalize [info script]]]
puts [verify_xml -file [file join $examples params_ok.xml]]
# A caught error is printed by no one: the script lists the findings itself.
if {[catch {verify_xml -file [file join $examples params_faulty.xml]} message]} {
    set findings [lrange [split $message \n] 1 end]
    puts "params_faulty.xml fails with [llength $findings] findings:"
    foreach finding $findings {
        puts "  - [string trim $finding]"
    }
}

# Map-function signatures: check the FIR filter's signature file, describe
# it, and locate the instance that fits a call, which needs adapting: the
# signal is unsigned and 40 bits wide, the hardware takes at most 32 signed.
package require mfsig
set signature [file join $examples fir.sig.xml]
puts "[file tail $signature] describes \"[CheckSignature -file $signature]\":"
puts -nonewline [DescribeSignature -file $signature]
set located [LocateInstance -file $signature \
    -inputs {
        {x fi {1 64} {ufixed floor wrap {40 24}} {}}
        {h fi {1 3} {fixed floor wrap {16 15}} {0.25 0.5 0.25}}
    } \
    -outputs {{y fi {1 64} {} {}}}]
puts "The call fits instance \"[dict get $located instance]\"; adapted inputs:"
foreach input [dict get $located inputs] {
    puts "  $input"
}
foreach sentence [dict get $located changes] {
    puts "  - $sentence"
}
