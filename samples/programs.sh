# Sourced by the scripts that run the programs: the eleven programs, in the
# order of the layout, and where each one's sample input is.
# shellcheck shell=bash
programs=(cardprint recptr recinit roster reclist tally tallyx staffreg colordraw staticnt stepsum)

# sample_input PROGRAM: its sample input, or /dev/null for a program that
# reads nothing.
sample_input() {
  if [[ -f samples/$1.in ]]; then echo "samples/$1.in"; else echo /dev/null; fi
}
