#!/usr/bin/env bash
# check.sh WAY BUILD WORK [CMAKE-ARGUMENT...]: builds the teacher's project
# beside this script in WORK (made afresh), with the layer taken one way,
# and runs its lessons on lesson.in: each report compared with lesson.out,
# byte for byte, with LF line ends from con::console and CR LF from
# con::console_dos. The CMake arguments (compiler, flags, toolchain) are
# those of the build under test, BUILD.
#   checkout  add_subdirectory of the checkout BUILD was made from; the
#             teacher's build builds none of the programs, and the
#             teacher's own install holds the lesson and nothing else.
#   package   BUILD installed into WORK/prefix, which must hold the
#             programs, the layer's headers under include/con alone, its
#             CMake package and the guide; then find_package from there.
# In both, the lessons' compile commands have no -fsigned-char: the layer
# gives its users no char sign; only con::lesson_flags does, to the target
# that links it (signed_lesson). A build for another processor runs the lessons under
# CON_EMULATOR.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=samples/programs.sh
source "$here/../../samples/programs.sh"
way=$1 build=$2 work=$3
shift 3
read -ra emulator <<< "${CON_EMULATOR:-}"

fail() {
  echo "$*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
consumer=(-S "$here" -B "$work/build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@")
case $way in
  checkout)
    consumer+=(-DCON_CHECKOUT="$here/../..")
    ;;
  package)
    prefix=$work/prefix
    cmake --install "$build" --prefix "$prefix" > "$work/install.log"
    for program in "${programs[@]}"; do
      [[ -f $prefix/bin/$program || -f $prefix/bin/$program.exe ]] || fail "$program was not installed"
    done
    [[ $(ls "$prefix/include") == con && -f $prefix/include/con/console.hpp ]] ||
      fail "the installed headers are not include/con alone: $(ls "$prefix/include")"
    for file in lib/cmake/con/conConfig.cmake lib/cmake/con/conConfigVersion.cmake \
      share/doc/console_lessons/lessons.md share/doc/console_lessons/pictures/tally.svg \
      share/doc/console_lessons/samples/tally.in; do
      [[ -f $prefix/$file ]] || fail "$file was not installed"
    done
    # A cross build finds packages in its target's tree only, and in the
    # staging prefix, where a cross build's installs go.
    consumer+=(-DCMAKE_PREFIX_PATH="$prefix")
    ((${#emulator[@]} == 0)) || consumer+=(-DCMAKE_STAGING_PREFIX="$prefix")
    ;;
  *) fail "no such way: $way" ;;
esac

if ! { cmake "${consumer[@]}" && cmake --build "$work/build" --parallel 4; } > "$work/build.log" 2>&1; then
  cat "$work/build.log"
  fail "the teacher's project did not build"
fi
# compile_command TARGET: the compile command of TARGET's lesson.cpp.
compile_command() {
  grep -F "CMakeFiles/$1.dir/lesson.cpp" "$work/build/compile_commands.json"
}
for target in lesson lesson_dos; do
  if compile_command $target | grep -q -e '-fsigned-char'; then
    compile_command $target
    fail "$target is compiled with -fsigned-char, which the layer must not give its users"
  fi
done
compile_command signed_lesson | grep -q -e '-fsigned-char' ||
  fail "signed_lesson is compiled without the -fsigned-char of con::lesson_flags"

cp "$here/lesson.out" "$work/lesson.lf"
with_crlf < "$here/lesson.out" > "$work/lesson.crlf"
for target in lesson:lf signed_lesson:lf lesson_dos:crlf; do
  lesson=${target%:*} ends=${target#*:}
  "${emulator[@]}" "$work/build/$lesson" < "$here/lesson.in" > "$work/$lesson.report" ||
    fail "$lesson exited with status $?"
  cmp "$work/lesson.$ends" "$work/$lesson.report" || {
    od -c "$work/$lesson.report"
    fail "the report of $lesson is not lesson.out with $ends line ends"
  }
done

if [[ $way == checkout ]]; then
  # Inside another project the programs are built only when named.
  for program in "${programs[@]}"; do
    [[ ! -e $work/build/console_lessons/$program ]] || fail "the teacher's build built $program"
  done
  cmake --install "$work/build" --prefix "$work/teacher" > "$work/install.log"
  installed=$(cd "$work/teacher" && find . -type f | sort)
  [[ $installed == ./bin/lesson ]] ||
    fail "the teacher's install holds more than the lesson:"$'\n'"$installed"
fi
echo "the lesson built ($way), its report as expected"
