// The layout of an edited lesson, from the debug information of its own
// module (the debug link of the page's compiler), as the site's build makes
// each lesson's (web/layout.mjs): its objects and their types, and the stop
// at main's closing brace, the calls main makes (the line a run waits at)
// and the union its job letter chooses a reading of. main's frame is the
// one main holds as it runs (the page's copy of the module hands it out
// just past main's start and at its closing brace); the 16-bit platform's
// sizes and offsets are those of the edit's own types, by the platform's
// layout rule (web/platform_layout.mjs), as for a lesson.
import { debugTree } from '../dwarf_read.mjs';
import { named, number } from '../dwarf.mjs';
import { lessonObjects, mainCalls, mainRows, mainStop, withUnionTags } from '../layout_tree.mjs';
import { definedAt, functionImports, importedFunctions } from '../wasm_sections.mjs';

// editedLayout(DEBUG, MODULE, FILE, NAME): the layout of MODULE (the run's
// bytes) from DEBUG (the same linked with -g) for lesson NAME's source
// FILE, or null.
export function editedLayout(debug, module, file, name) {
  const tree = debugTree(debug);
  const isLesson = (path) => (path || '').replace(/^\//, '') === file; // the compiler's tree has the source at its top
  const fromLesson = (entry) => isLesson(named(entry, 'DW_AT_decl_file'));
  const unit = tree && tree.units.find((u) => isLesson(named(u)));
  if (!unit) return null;
  const { objects, main } = lessonObjects(unit, tree.byOffset, fromLesson, () => ({ atStop: true }));
  const lines = main ? mainRows(tree.rows, main) : [];
  return {
    build: 'wasm32',
    edited: true,
    frame: null,
    stop: main ? mainStop(functionImports(module).indexOf('wasi_snapshot_preview1.fd_write'), main, lines) : null,
    main: main && { index: importedFunctions(module) + definedAt(module, number(main, 'DW_AT_low_pc')), calls: mainCalls(module, main, lines) },
    objects: withUnionTags(name, objects),
  };
}
