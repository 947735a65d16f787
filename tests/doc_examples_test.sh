#!/usr/bin/env bash
# doc_examples_test.sh [OPTION...] PROGRAM_DIR SOURCE_DIR
#
# doc_examples.sh against documents that are wrong, one way each, and one
# that is right: a wrong document must fail, and say why. Each case is a
# README.md of its own in a scratch tree that holds the real programs'
# sources and samples; the options and folders are doc_examples.sh's, given
# as the documents' test gives them.
set -euo pipefail
options=("${@:1:$#-2}")
source_dir=$(cd "${*: -1}" && pwd)
program_dir=${*: -2:1}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shellcheck source=samples/programs.sh
source "$source_dir/samples/programs.sh"
mkdir "$scratch/tree" "$scratch/tree/docs"
ln -s "$source_dir/samples" "$scratch/tree/samples"
for program in "${programs[@]}"; do ln -s "$source_dir/$program" "$scratch/tree/$program"; done
sizes=false cc=false
[[ " ${options[*]} " == *" --sizes "* ]] && sizes=true
command -v cc > /dev/null && cc=true
failures=0

# check CASE WANT: doc_examples.sh given the document on standard input as
# README.md must pass (WANT "passes") or fail saying WANT.
check() {
  local case=$1 want=$2 status=0
  cat > "$scratch/tree/README.md"
  bash "$(dirname "$0")/doc_examples.sh" "${options[@]}" "$program_dir" "$scratch/tree" \
    > "$scratch/said" 2>&1 || status=$?
  if [[ $want == passes ]]; then
    ((status == 0)) && { echo "ok   $case"; return; }
  elif ((status != 0)) && grep -qF -- "$want" "$scratch/said"; then
    echo "ok   $case"
    return
  fi
  echo "FAIL $case: exit status $status, want '$want'; it said:"
  sed 's/^/  /' "$scratch/said"
  failures=$((failures + 1))
}

# A right example, to stand beside a wrong block; an edit to try; a table of
# roster's record, given the offset of its last field here.
right='```console
$ staticnt
   7   8   9
[no line end]
```'
edit='```diff
--- a/staticnt/staticnt.cpp
+++ b/staticnt/staticnt.cpp
@@ -16,3 +16,3 @@
   std::int16_t b = 0;
-  static std::int16_t c = 3;  // set once, before main runs
+  std::int16_t c = 3;
 
```'
roster_sizes() {
  cat << EOF
<!-- sizes of stu[0] in roster -->
\`\`\`
struct student     bytes offset sizeof offsetof
  int   num        2     0      2      0
  char  name[20]   20    2      20     2
  char  sex        1     22     1      22
  int   age        2     23     2      $1
whole record       25           26
\`\`\`
EOF
}

check "a right document" passes << EOF
$right

<!-- from stepsum/stepsum.cpp: int main() { -->
\`\`\`cpp
$(sed -n '/^int main() {$/,/^}$/p' "$source_dir/stepsum/stepsum.cpp")
\`\`\`

$edit

\`\`\`console
\$ staticnt
   7   7   7
[no line end]
\`\`\`

$(roster_sizes 24)
EOF

check "a report a byte off" "the report differs: first at byte 3, line 2" << 'EOF'
```console
$ stepsum

47
[no line end]
```
EOF

check "a line end the report does not write" "the report written ends after byte 12" << 'EOF'
```console
$ staticnt
   7   8   9
```
EOF

check "a command that runs no program" "the command runs none of the programs" << EOF
$right

\`\`\`console
\$ echo Ko
Ko
\`\`\`
EOF

check "a part of a pipeline that fails" "fails: exit status 1" << 'EOF'
```console
$ (stepsum; false) | cat

46
[no line end]
```
EOF

check "a command that writes on standard error" "it wrote on standard error" << 'EOF'
```console
$ staticnt; echo oops >&2
   7   8   9
[no line end]
```
EOF

check "code that is not the file's" "the code shown is not stepsum/stepsum.cpp's" << EOF
$right

<!-- from stepsum/stepsum.cpp: int main() { -->
\`\`\`cpp
$(sed -n '/^int main() {$/,/^}$/p' "$source_dir/stepsum/stepsum.cpp" | sed 's/x < 5/x < 6/')
\`\`\`
EOF

check "code from a line the file does not have" "has no lines from \"int main(void) {\"" << EOF
$right

<!-- from stepsum/stepsum.cpp: int main(void) { -->
\`\`\`cpp
int main(void) {
}
\`\`\`
EOF

check "an edit whose report has changed" "the report differs" << EOF
$edit

\`\`\`console
\$ staticnt
   7   8   9
[no line end]
\`\`\`
EOF

# An edit whose hunk is wrong one way each: the case, what it must say,
# the hunk.
while IFS='|' read -r case want hunk; do
  check "an edit $case" "$want" << EOF
$right

\`\`\`diff
--- a/staticnt/staticnt.cpp
+++ b/staticnt/staticnt.cpp
$(printf '%b' "$hunk")
\`\`\`

$right
EOF
done << 'CASES'
whose lines are not in the file|is not line 17 of the source|@@ -16,2 +16,2 @@\n   std::int16_t b = 0;\n-  static int c = 3;\n+  int c = 3;
whose header names another line|is not line 14 of the source|@@ -14,3 +14,3 @@\n   std::int16_t b = 0;\n-  static std::int16_t c = 3;  // set once, before main runs\n+  std::int16_t c = 3;\n 
whose header counts too many lines|header counts 4 and 4 lines, not 3 and 3|@@ -16,4 +16,4 @@\n   std::int16_t b = 0;\n-  static std::int16_t c = 3;  // set once, before main runs\n+  std::int16_t c = 3;\n 
with no hunk header|first hunk must begin with|   std::int16_t b = 0;\n-  static std::int16_t c = 3;  // set once, before main runs\n+  std::int16_t c = 3;
CASES

check "an edit in the old form, without a/ and b/" "an edit must begin with \"--- a/FILE\"" << EOF
$right

\`\`\`diff
--- staticnt/staticnt.cpp
+++ staticnt/staticnt.cpp
@@ -17 +17 @@
-  static std::int16_t c = 3;  // set once, before main runs
+  std::int16_t c = 3;
\`\`\`

$right
EOF

check "an edit that does not build" "it does not build" << EOF
$right

${edit/+  std::int16_t c = 3;/+  static std::int16_t c = ;}

$right
EOF

check "an edit whose example runs another program" "runs no staticnt, the edited program" << EOF
$edit

\`\`\`console
\$ stepsum

46
[no line end]
\`\`\`
EOF

check "an edit with no example after it" "must be followed by its console block" << EOF
$right

$edit
EOF

check "an edit to a file that is no program's" "an edit must be to a program's source" << EOF
$right

\`\`\`diff
--- a/samples/tally.in
+++ b/samples/tally.in
@@ -1 +1 @@
-Ko Orlun Dag
+Ko
\`\`\`

$right
EOF

if $cc; then
  check "a C program whose report is wrong" "the report differs" << EOF
$right

\`\`\`c
#include <stdio.h>
int main(void) { printf("%d\n", 40000); return 0; }
\`\`\`

\`\`\`console
\$ ./a.out
-25536
\`\`\`
EOF
else
  echo "skip a C program whose report is wrong: no C compiler (cc)"
fi

if $sizes; then
  check "a size that is not this build's" "roster's stu[0]: this build's sizes differ" << EOF
$right

$(roster_sizes 23)
EOF
else
  echo "skip a size that is not this build's: the tables show x86-64's sizes"
fi

check "a block that is not closed" "a block is not closed" << EOF
$right

\`\`\`console
\$ stepsum
EOF

check "an indented console block" "an indented console block is not checked" << EOF
$right

  \`\`\`console
  \$ stepsum
  \`\`\`
EOF

check "a document with no example" "no examples found" < /dev/null

# With --copy-code, code that is not the file's is written over with it.
cat > "$scratch/tree/README.md" << EOF
$right

<!-- from stepsum/stepsum.cpp: int main() { -->
\`\`\`cpp
int main() {
}
\`\`\`

$right
EOF
sed -n '/^int main() {$/,/^}$/p' "$source_dir/stepsum/stepsum.cpp" > "$scratch/code"
status=0
bash "$(dirname "$0")/doc_examples.sh" --copy-code "${options[@]}" "$program_dir" "$scratch/tree" \
  > "$scratch/said" 2>&1 || status=$?
fence='```'
shown=$(sed -n "/^${fence}cpp\$/,/^${fence}\$/p" "$scratch/tree/README.md" | sed '1d;$d')
if ((status == 0)) && grep -q "code copied over" "$scratch/said" && [[ $shown == "$(cat "$scratch/code")" ]] &&
  [[ $(grep -c staticnt "$scratch/tree/README.md") == 2 ]]; then
  echo "ok   code that is not the file's, copied over"
else
  echo "FAIL code that is not the file's, copied over; it said:"
  sed 's/^/  /' "$scratch/said" "$scratch/tree/README.md"
  failures=$((failures + 1))
fi

((failures == 0))
