#!/bin/sh
# Writes the Debian package's changelog.gz from the project's CHANGELOG.md: every
# released version ("## [1.0.0] - 2026-12-23") becomes an entry in Debian's format,
# which lintian reads, newest first as in CHANGELOG.md; the Unreleased section is left
# out. Items are wrapped to 78 columns, and gzip keeps no name or time stamp, so the
# same CHANGELOG.md always gives the same bytes.
# Usage: debian-changelog.sh CHANGELOG.md PACKAGE MAINTAINER OUTPUT.gz
set -eu
[ $# -eq 4 ] || { echo "usage: $0 CHANGELOG.md PACKAGE MAINTAINER OUTPUT.gz" >&2; exit 2; }
changelog=$1 package=$2 maintainer=$3 output=$4

LC_ALL=C awk -v package="$package" -v maintainer="$maintainer" '
function weekday(y, m, d,   t) {  # 0 for Sunday
  split("0 3 2 5 0 3 5 1 4 6 2 4", t, " ")
  if (m < 3) y--
  return (y + int(y / 4) - int(y / 100) + int(y / 400) + t[m] + d) % 7
}
function rfc2822(date,   p, days, months) {
  split(date, p, "-")
  split("Sun Mon Tue Wed Thu Fri Sat", days, " ")
  split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", months, " ")
  return sprintf("%s, %02d %s %04d 00:00:00 +0000", days[weekday(p[1] + 0, p[2] + 0, p[3] + 0) + 1], p[3] + 0,
                 months[p[2] + 0], p[1] + 0)
}
# Prints text wrapped to 78 columns, the first line after `first`, the rest after `rest`.
function wrap(text, first, rest,   words, n, i, line) {
  gsub(/`/, "", text)
  n = split(text, words, " ")
  line = first
  for (i = 1; i <= n; i++) {
    if (line != first && line != rest && length(line) + 1 + length(words[i]) > 78) {
      print line
      line = rest
    }
    line = (line == first || line == rest) ? line words[i] : line " " words[i]
  }
  if (line != first && line != rest) print line
}
function flush() {
  if (text != "") wrap(text, bullet ? "  * " : "  ", bullet ? "    " : "  ")
  text = ""
}
function close_entry() {
  flush()
  if (open) printf "\n -- %s <>  %s\n", maintainer, date
  open = 0
}
/^## / {
  close_entry()
  if (match($0, /^## \[[^]]+\] - [0-9]+-[0-9]+-[0-9]+$/)) {
    version = $2
    gsub(/[][]/, "", version)
    date = rfc2822($4)
    if (entries++) print ""
    printf "%s (%s) unstable; urgency=medium\n", package, version
    open = 1
    blank = 1
  }
  next
}
!open { next }
# A blank line of the source is printed before whatever comes next, but never right
# under a section name ("Added:").
/^[ \t]*$/ { flush(); if (!section) blank = 1; next }
/^### / { flush(); if (blank) print ""; print "  " substr($0, 5) ":"; blank = 0; section = 1; next }
/^- / { flush(); if (blank) print ""; blank = section = 0; bullet = 1; text = substr($0, 3); next }
/^  / && text != "" { sub(/^ +/, ""); text = text " " $0; next }
{ flush(); if (blank) print ""; blank = section = 0; bullet = 0; text = $0 }
END {
  close_entry()
  if (!entries) { print "no released version in the changelog" > "/dev/stderr"; exit 1 }
}
' "$changelog" >"$output.txt"
gzip -9 -n -c "$output.txt" >"$output"
rm -f "$output.txt"
