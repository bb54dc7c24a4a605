#!/usr/bin/env bash
# The profile store's write as the kernel sees it: each new version of the file is flushed before it is
# renamed over the file, and the folder is flushed after the rename. A crash at any moment then leaves the
# old file or the whole new one, and the new one's name lasts. No other test can see this order; this one
# runs a save (13 keys in one write) under strace and checks the calls. Argument: the profile_saver program.
set -euo pipefail
saver=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
XDG_CONFIG_HOME=$work QT_QPA_PLATFORM=offscreen strace -f -qq -o "$work/calls" \
  -e trace=openat,fsync,fdatasync,rename,renameat,renameat2 "$saver" Order 1
awk -v folder="$work/vandeck" '
  function fail(why) { print "out of order: " why " (line " NR ": " $0 ")"; failed = 1; exit 1 }
  # A new version is opened: remember its descriptor and name.
  index($0, folder "/win.ini.new-") && /openat\(/ {
    match($0, /"[^"]*"/); name = substr($0, RSTART + 1, RLENGTH - 2)
    match($0, /= [0-9]+$/); fd = substr($0, RSTART + 2); version[fd] = name; flushed[name] = 0
    next
  }
  /f(data)?sync\(/ {
    match($0, /sync\([0-9]+/); fd = substr($0, RSTART + 5, RLENGTH - 5)
    if (fd in version) { flushed[version[fd]] = 1; delete version[fd] }
    if (fd == folderFd) { if (!renamed) fail("the folder flushed before a rename"); renamed = 0; folderFd = ""; ++writes }
    next
  }
  /rename(at2?)?\(/ && index($0, folder "/win.ini.new-") {
    if (renamed) fail("a second rename before the folder was flushed")
    match($0, /"[^"]*"/); name = substr($0, RSTART + 1, RLENGTH - 2)
    if (!flushed[name]) fail("renamed before it was flushed")
    renamed = 1
    next
  }
  # After a rename, the folder is opened to be flushed.
  renamed && /openat\(/ && index($0, "\"" folder "\"") && /O_DIRECTORY/ {
    match($0, /= [0-9]+$/); folderFd = substr($0, RSTART + 2)
    next
  }
  renamed && /openat\(/ && index($0, folder) { fail("the next write began before the folder was flushed") }
  END {
    if (failed) exit 1
    if (renamed) { print "out of order: the last rename was never followed by a flush of the folder"; exit 1 }
    if (writes != 1) { print "expected 1 flushed write, saw " writes; exit 1 }
    print "one write of the whole section, flushed, renamed, then its folder flushed"
  }
' "$work/calls"
