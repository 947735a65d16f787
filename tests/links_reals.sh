#!/usr/bin/env bash
# A program carries the conversion of reals if and only if its source prints
# a real: the conversion is chosen by the type of each argument while
# compiling, so the others never link it.
#
#   links_reals.sh NM PROGRAM SOURCE
set -euo pipefail
nm=$1 program=$2 source=$3
prints=no links=no
grep -Eq '%[-+ #0-9.]*l?f' "$source" && prints=yes
symbols=$("$nm" -C "$program")
[[ -n $symbols ]] || { echo "no symbols in $program: cannot tell"; exit 1; }
grep -q 'con::detail::fixed' <<< "$symbols" && links=yes
echo "prints a real: $prints; links the conversion of reals: $links"
[[ $prints == "$links" ]]
