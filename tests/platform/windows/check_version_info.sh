#!/usr/bin/env bash
# The version information of every file we ship, as the file's properties show it: each
# of FILE's string values that Windows lists is there and not empty, and those given
# as NAME=PATTERN match (grep -E).
# Usage: check_version_info.sh WINDRES FILE [NAME=PATTERN...]
set -euo pipefail
windres=$1 file=$2
shift 2
fail() { echo "FAIL: $(basename "$file"): $*"; exit 1; }
script=$("$windres" -i "$file" -O rc 2>/dev/null) || fail "windres cannot read its resources"
grep -q 'VERSIONINFO' <<<"$script" || fail "no version information"
value() { sed -n "s/^ *VALUE \"$1\", \"\\(.*\\)\"\$/\\1/p" <<<"$script" | head -1; }
for name in CompanyName FileDescription FileVersion LegalCopyright OriginalFilename ProductName ProductVersion; do
  [[ -n "$(value "$name")" ]] || fail "no $name"
  echo "$name: $(value "$name")"
done
for wanted in "$@"; do
  name=${wanted%%=*} pattern=${wanted#*=}
  grep -qE "$pattern" <<<"$(value "$name")" || fail "$name is '$(value "$name")', not /$pattern/"
done
