# Runs the script tests in the appmgr shell: every test file in a child
# process of this same shell, so a crash fails one file, not the run.
# Exit status 1 when a test failed or a test file erred.
package require tcltest 2.5
::tcltest::interpreter [info nameofexecutable]
::tcltest::configure -testdir [file dirname [file normalize [info script]]] {*}$argv
exit [expr {[::tcltest::runAllTests] ? 1 : 0}]
