#!/usr/bin/env bash
# lesson_test.sh SOURCE_DIR
#
# A twelfth lesson, the tests' own bookshelf/ beside this script, taken
# everywhere the eleven go, in a copy of the clone at SOURCE_DIR:
#   - con_report_check.cmake passes a report of the very bytes of its file
#     and nothing else;
#   - samples/lesson refuses a folder with a piece missing or misnamed in
#     one line that names the piece and the file it expected, and neither
#     configures nor builds anything first;
#   - samples/lesson on the lesson inside the clone puts it on the list
#     (once), samples/run lists its report as expected, its fixture tests
#     pass, the test build gives it those and none of the eleven's own, and
#     the page shows it and counts twelve;
#   - samples/lesson on a teacher's folder outside the clone does the same
#     but for the list, and writes the teacher's own site beside the folder;
#   - a teacher's project takes the lesson by con_add_lesson, with the layer
#     by add_subdirectory and by find_package.
# The page's parts need node and the page's packages (npm ci --prefix web:
# its Markdown library and its compiler); the teacher's site is run in
# chromium too where the page's tests can run.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
misses=0
page=no
command -v node > /dev/null && [[ -d $source_dir/web/node_modules ]] && page=yes

# verdict CASE PROBLEM: ok, or FAIL with PROBLEM if there is one.
verdict() {
  if [[ -z $2 ]]; then
    echo "ok   $1"
  else
    echo "FAIL $1: $2"
    misses=$((misses + 1))
  fi
}

# has FILE TEXT: whether FILE holds the line TEXT.
has() { grep -qxF -- "$2" "$1"; }

# The clone, copied without its builds, so that its list may change.
tree=$scratch/tree
mkdir "$tree"
tar -C "$source_dir" --exclude=./build --exclude=./site --exclude=./.git --exclude=node_modules -cf - . |
  tar -C "$tree" -xf -
# The page's build takes the Markdown library the clone has installed.
[[ $page == no ]] || ln -s "$source_dir/web/node_modules" "$tree/web/node_modules"
count=$(source "$tree/samples/programs.sh" && echo "${#programs[@]}")

# --- con_report_check.cmake, on stand-in programs.
printf 'a\nb\n' > "$scratch/expected"
# report CASE WANT BODY [-DCRLF=ON | -DINPUT=FILE]: the check of a program
# that runs BODY must pass (WANT pass) or fail, saying WANT.
report() {
  local case=$1 want=$2 status=0 said
  printf '#!/usr/bin/env bash\n%s\n' "$3" > "$scratch/program"
  chmod +x "$scratch/program"
  said=$(cmake -DPROGRAM="$scratch/program" -DEXPECTED="$scratch/expected" -DWORK="$scratch/report" "${@:4}" \
    -P "$tree/cmake/con_report_check.cmake" 2>&1) || status=$?
  if [[ $want == pass ]]; then
    ((status == 0)) || { verdict "report check: $case" "failed: $said" && return; }
  elif ((status == 0)); then
    verdict "report check: $case" "passed" && return
  elif [[ $said != *"$want"* ]]; then
    verdict "report check: $case" "said '$said', not '$want'" && return
  fi
  verdict "report check: $case" ""
}
report "the very bytes" pass "printf 'a\nb\n'"
report "a byte other" "is not $scratch/expected (4 bytes), byte for byte" "printf 'a\nc\n'"
report "the last line end missing" "3 bytes) is not" "printf 'a\nb'"
report "a line more" "6 bytes) is not" "printf 'a\nb\nc\n'"
report "the very bytes, exit status 3" "ended with 3, not with status 0" "printf 'a\nb\n'; exit 3"
report "CR LF asked for and written" pass "printf 'a\r\nb\r\n'" -DCRLF=ON
report "CR LF asked for, LF written" "(6 bytes, each line end CR LF)" "printf 'a\nb\n'" -DCRLF=ON
report "the input fed" pass "cat" -DINPUT="$scratch/expected"
report "no input given, an empty one fed" "0 bytes) is not" "cat"

# --- A folder with a piece missing or misnamed, refused before any build:
# cmake, as samples/lesson finds it, notes each call, which must all be
# scripts (-P).
mkdir "$scratch/spy"
printf '#!/usr/bin/env bash\necho "$*" >> %q\nexec %q "$@"\n' "$scratch/cmake_calls" "$(command -v cmake)" \
  > "$scratch/spy/cmake"
chmod +x "$scratch/spy/cmake"
# refused CASE FOLDER CHANGE WANT: a copy of the lesson as FOLDER (under
# the scratch folder), changed by the commands CHANGE run in it, must be
# refused in one line that holds WANT, with FOLDER for $dir.
refused() {
  local case=$1 dir=$scratch/bad/$2 want status=0 problem=""
  rm -rf "$scratch/bad" "$scratch/cmake_calls"
  mkdir -p "$(dirname "$dir")"
  cp -r "$here/bookshelf" "$dir"
  (cd "$dir" && eval "$3")
  want=${4//\$dir/$dir}
  (cd "$tree" && PATH=$scratch/spy:$PATH samples/lesson "$dir" > "$scratch/out" 2> "$scratch/err") || status=$?
  if ((status == 0)); then
    problem="taken"
  elif [[ -s $scratch/out || $(wc -l < "$scratch/err") -ne 1 ]]; then
    problem="not one line: $(cat "$scratch/out" "$scratch/err")"
  elif [[ $(cat "$scratch/err") != *"$want"* ]]; then
    problem="said '$(cat "$scratch/err")', not '$want'"
  elif grep -qv -- ' -P ' "$scratch/cmake_calls"; then
    problem="cmake ran for more than the check: $(grep -v -- ' -P ' "$scratch/cmake_calls")"
  fi
  verdict "refused: $case" "$problem"
}
refused "no folder" bookshelf "cd .. && rm -r bookshelf" "the lesson's folder is missing: expected \$dir/"
refused "a name no program has" Book-shelf : "the lesson's name, its folder's, is not a program's"
refused "a name of the eleven" tally "mv bookshelf.cpp tally.cpp && mv bookshelf.in tally.in &&
  sed -i 's/bookshelf/tally/g' bookshelf.md && mv bookshelf.md tally.md && mv bookshelf.svg tally.svg" \
  "the lesson's name is a program's already: expected a folder named other than tally"
refused "no source" bookshelf "rm bookshelf.cpp" "the source is missing: expected \$dir/bookshelf.cpp"
refused "the source misnamed" bookshelf "mv bookshelf.cpp book.cpp" \
  "the source is missing: expected \$dir/bookshelf.cpp (found book.cpp)"
refused "no guide's section" bookshelf "rm bookshelf.md" \
  "the guide's section is missing: expected \$dir/bookshelf.md"
refused "the section under another heading" bookshelf "sed -i '1s/.*/## books/' bookshelf.md" \
  "the guide's section does not begin \"## bookshelf\": expected it as the first line of \$dir/bookshelf.md"
refused "the sample input misnamed" bookshelf "mv bookshelf.in sample.in" \
  "the sample input is missing: expected \$dir/bookshelf.in (found sample.in)"
refused "no expected reports" bookshelf "rm -r reports" \
  "the expected reports are missing: expected \$dir/reports/CASE.out"
refused "a report without its input" bookshelf "rm reports/year_past_32767.in" \
  "the input of reports/year_past_32767.out is missing: expected \$dir/reports/year_past_32767.in"
refused "an input without its report" bookshelf "rm reports/year_past_32767.out" \
  "the expected report for reports/year_past_32767.in is missing: expected \$dir/reports/year_past_32767.out"
refused "no report of the sample input" bookshelf "rm reports/sample.*" \
  "the sample input's expected report is missing: expected a \$dir/reports/CASE.in the same as bookshelf.in"
refused "a lesson that reads nothing, its report misnamed" bookshelf "rm bookshelf.in reports/*.in" \
  "the expected report is misnamed: expected \$dir/reports/report.out (found sample.out, year_past_32767.out)"
refused "the picture misnamed" bookshelf "mv bookshelf.svg shelf.svg" \
  "the picture is misnamed: expected \$dir/bookshelf.svg (found shelf.svg)"
refused "the picture missing, the section showing it" bookshelf "rm bookshelf.svg" \
  "the picture is missing: expected \$dir/bookshelf.svg"
refused "the section showing another picture" bookshelf "sed -i 's/(bookshelf.svg)/(shelf.svg)/' bookshelf.md" \
  "the guide's section shows the picture shelf.svg: expected \$dir/bookshelf.svg"

# listed_as_expected OUT INPUT REPORT: whether samples/run's listing OUT
# gives the lesson's report on INPUT as REPORT, and counts every report.
listed_as_expected() {
  has "$1" "== bookshelf < $2" && has "$1" "-- as expected ($3)" &&
    has "$1" "$((count + 1)) of $((count + 1)) reports as expected"
}
# picture PAGE: the address of the lesson's picture that PAGE shows.
picture() { grep -o '<img src="[^"]*/bookshelf\.svg"' "$1" | head -n 1 | sed 's/^<img src="//; s/"$//'; }
fixture_tests_passed() { has "$1" "100% tests passed, 0 tests failed out of 2"; }

# --- The lesson inside the clone, twice.
list=$tree/samples/programs.txt
cp "$list" "$scratch/list"
problem=""
for time in first second; do
  [[ -z $problem ]] || break
  if ! (cd "$tree" && samples/lesson tests/lessons/bookshelf --no-page) > "$scratch/out" 2> "$scratch/err"; then
    problem="the $time run failed: $(cat "$scratch/out" "$scratch/err")"
  elif [[ $(grep -cxF tests/lessons/bookshelf "$list") != 1 ]]; then
    problem="the $time run left it on the list $(grep -cxF tests/lessons/bookshelf "$list") times"
  elif ! listed_as_expected "$scratch/out" tests/lessons/bookshelf/bookshelf.in \
    tests/lessons/bookshelf/reports/sample.out; then
    problem="samples/run did not list it as expected: $(cat "$scratch/out")"
  elif ! fixture_tests_passed "$scratch/out"; then
    problem="its fixture tests did not pass: $(cat "$scratch/out")"
  fi
done
verdict "inside the clone: on the list once, listed, tested" "$problem"

# The test build gives it the tests of any lesson, and only the eleven the
# tests written for the eleven.
problem=""
if ! cmake -S "$tree" -B "$tree/build/tests" -DCON_BUILD_TESTS=ON > "$scratch/log" 2>&1; then
  problem="the configure failed: $(cat "$scratch/log")"
else
  ctest --test-dir "$tree/build/tests" -N > "$scratch/tests"
  for want in bookshelf.sample bookshelf.year_past_32767 tally.faults; do
    grep -q "Test *#[0-9]*: $want\$" "$scratch/tests" || problem+=" no $want;"
  done
  if grep "Test *#[0-9]*: bookshelf\." "$scratch/tests" | grep -qv "bookshelf\.\(sample\|year_past_32767\)$"; then
    problem+=" tests of the eleven's own: $(grep "bookshelf\." "$scratch/tests" | tr '\n' ' ')"
  fi
fi
verdict "inside the clone: the tests of any lesson, none of the eleven's" "$problem"

if [[ $page == yes ]]; then
  problem=""
  if ! (cd "$tree" && node web/build.mjs --out "$scratch/site") > "$scratch/log" 2>&1; then
    problem="the page's build failed: $(cat "$scratch/log")"
  elif ! grep -q "^<p>Twelve small C programs about" "$scratch/site/index.html" ||
    ! grep -q "<h2>bookshelf</h2>" "$scratch/site/index.html" || [[ ! -f $scratch/site/programs/bookshelf.js ]] ||
    ! cmp -s "$here/bookshelf/bookshelf.svg" "$scratch/site/$(picture "$scratch/site/index.html")"; then
    problem="the page has not the lesson, or counts other than twelve"
  elif ! grep -qF '"sampleFile":"tests/lessons/bookshelf/bookshelf.in","reportsDir":"tests/lessons/bookshelf/reports","tryThis":false' "$scratch/site/index.html"; then
    problem="the page does not name the lesson's own files, or offers an edit to try its guide has not"
  elif ! grep -qE '"name":"price","offset":20,"type":\{[^}]*\},"platform":\{"size":4,"offset":19' "$scratch/site/programs/bookshelf.js"; then
    problem="the drawing has not the platform's offset of price (19) beside this build's (20), from the lesson's own section"
  fi
  verdict "inside the clone: on the page, with its own files' names" "$problem"
fi

# --- A lesson's folder at the top of the clone, named by its name alone,
# goes on the list as ./NAME (a bare name is one of the eleven's).
cp "$scratch/list" "$list"
cp -r "$here/bookshelf" "$tree/bookshelf"
problem=""
if ! (cd "$tree" && samples/lesson bookshelf --no-page) > "$scratch/out" 2> "$scratch/err"; then
  problem="it failed: $(cat "$scratch/out" "$scratch/err")"
elif [[ $(grep -cxF ./bookshelf "$list") != 1 ]] || grep -qxF bookshelf "$list"; then
  problem="the list ends: $(tail -n 2 "$list")"
elif ! fixture_tests_passed "$scratch/out"; then
  problem="its fixture tests did not pass: $(cat "$scratch/out")"
fi
verdict "at the top of the clone, by its name alone: on the list as ./bookshelf, tested" "$problem"
rm -rf "$tree/bookshelf"

# --- A teacher's folder outside the clone, the page too where it can be built.
cp "$scratch/list" "$list"
teacher=$scratch/teacher
mkdir "$teacher"
cp -r "$here/bookshelf" "$teacher/bookshelf"
options=(--no-page)
[[ $page == no ]] || options=()
problem=""
if ! (cd "$tree" && samples/lesson "$teacher/bookshelf" ${options[@]+"${options[@]}"}) > "$scratch/out" 2> "$scratch/err"
then
  problem="it failed: $(cat "$scratch/out" "$scratch/err")"
elif ! cmp -s "$scratch/list" "$list"; then
  problem="the clone's list changed"
elif ! listed_as_expected "$scratch/out" "$teacher/bookshelf/bookshelf.in" "$teacher/bookshelf/reports/sample.out"; then
  problem="samples/run did not list it as expected: $(cat "$scratch/out")"
elif ! fixture_tests_passed "$scratch/out"; then
  problem="its fixture tests did not pass: $(cat "$scratch/out")"
elif [[ $page == yes ]] && { ! grep -q "^<p>One small C program about" "$teacher/site/index.html" ||
  [[ $(grep -c "<h2>" "$teacher/site/index.html") != 1 || ! -f $teacher/site/programs/bookshelf.js ]]; }; then
  problem="its own site is not of the lesson alone: $(ls -R "$teacher/site")"
fi
verdict "outside the clone: listed, tested${options[*]+, no page}${options[*]-, its own site}" "$problem"
# The teacher's site, run in chromium where the page's tests can run
# (npm ci --prefix tests/page, and Debian's chromium).
if [[ $page == yes && -d $source_dir/tests/page/node_modules/playwright-core && -x ${CHROMIUM:-/usr/bin/chromium} ]]
then
  problem=""
  SITE=$teacher/site LESSON=$teacher/bookshelf node --test "$source_dir/tests/lessons/page_test.mjs" \
    > "$scratch/out" 2>&1 || problem=$(grep -A12 '^not ok' "$scratch/out")
  verdict "outside the clone: its own site runs its fixtures in chromium" "$problem"
fi

# --- A teacher's project, the layer by add_subdirectory and by find_package.
project=$scratch/project
mkdir "$project"
cp -r "$here/bookshelf" "$project/bookshelf"
cat > "$project/CMakeLists.txt" << 'EOF'
cmake_minimum_required(VERSION 3.25)
project(shelf LANGUAGES CXX)
if(CON_CHECKOUT)
  add_subdirectory(${CON_CHECKOUT} console_lessons)
else()
  find_package(con 0.1 REQUIRED)
endif()
con_add_lesson(bookshelf)
EOF
cmake --install "$tree/build/samples" --prefix "$scratch/prefix" > /dev/null
# The third way asks for DOS line ends: the lesson writes CR LF and its
# tests expect them, from the same installed layer.
for way in add_subdirectory find_package find_package_dos; do
  settings=(-DCMAKE_PREFIX_PATH="$scratch/prefix")
  [[ $way != add_subdirectory ]] || settings=(-DCON_CHECKOUT="$tree")
  [[ $way != *_dos ]] || settings+=(-DCON_DOS_LINE_ENDS=ON)
  problem=""
  if ! { cmake -S "$project" -B "$project/$way" "${settings[@]}" && cmake --build "$project/$way" --parallel 3 &&
    ctest --test-dir "$project/$way" --no-tests=error; } > "$scratch/out" 2>&1; then
    problem=$(cat "$scratch/out")
  elif ! fixture_tests_passed "$scratch/out"; then
    problem="not the lesson's two tests: $(cat "$scratch/out")"
  fi
  label="the layer by ${way%_dos}"
  [[ $way != *_dos ]] || label+=", CR LF"
  verdict "a teacher's project, $label" "$problem"
done
((misses == 0))
