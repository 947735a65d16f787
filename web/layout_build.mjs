// The lesson's layout for the page, read into programs/PROGRAM.js beside
// the module: from the lesson's module linked with its debug information by
// the page's compiler (never shipped: its code is the shipped module's,
// checked by layout()).
import { pageTools } from './compiler/kit.mjs';
import { layout } from './layout.mjs';
import { withUnionTags } from './layout_tree.mjs';

// layoutOf(NAME, MODULES, GUIDE): the layout of lesson NAME from its
// MODULES ({ lf, debug }, web/compiler/kit.mjs), with the 16-bit platform's
// sizes from GUIDE's tables.
export async function layoutOf(name, modules, guide) {
  return layout(modules.debug, modules.lf, name, guide, await pageTools());
}

// The guide's tables of fields as the page shows them: the column of this
// build's sizeof and offsetof holds the page's build's (wasm32), from its
// debug information, in place of x86-64's. LAYOUT_OF(PROGRAM) gives a layout.
export function pageTables(markdown, layoutOf) {
  const lines = markdown.split('\n');
  for (let i = 0; i < lines.length; i++) {
    const marker = /^<!-- sizes of (\w+)(\[\d+\])? in ([a-z]+) -->$/.exec(lines[i]);
    if (!marker) continue;
    const object = layoutOf(marker[3]).objects.find((o) => o.name === marker[1]);
    if (!object) throw new Error(`the layout of ${marker[3]} has no ${marker[1]}, whose sizes the guide gives`);
    const record = marker[2] ? object.type.of : object.type;
    const stack = []; // [indent, field, offset in the record]
    for (let j = i + 2; j < lines.length && lines[j] !== '```'; j++) {
      lines[j] = lines[j].replace('this build (x86-64)', "the page's build (wasm32)");
      const whole = /^(whole record\s+\d+\s+)\d+$/.exec(lines[j]);
      if (whole) lines[j] = `${whole[1]}${record.size}`;
      const row = /^(\s+)(.*?)(\s+\d+\s+\d+\s+)(\d+)(\s+)(\d+)\s*$/.exec(lines[j]);
      if (!row) continue;
      const name = /(\w+)(\[\d+\])?$/.exec(row[2])[1];
      while (stack.length > 0 && stack[stack.length - 1][0] >= row[1].length) stack.pop();
      const within = stack.length > 0 ? stack[stack.length - 1] : [0, record, 0];
      const field = within[1].type ? within[1].type.fields.find((f) => f.name === name) : within[1].fields.find((f) => f.name === name);
      if (!field) throw new Error(`${marker[3]}'s ${marker[1]} has no field ${name}, which the guide's table names`);
      const offset = within[2] + field.offset;
      const size = String(field.type.size);
      lines[j] = `${row[1]}${row[2]}${row[3]}${size.padEnd(row[4].length + row[5].length)}${offset}`;
      stack.push([row[1].length, field, offset]);
    }
  }
  return lines.join('\n');
}

// The script's line that hands the page the layout of NAME.
export function layoutScript(name, layout) {
  const found = structuredClone(layout);
  withUnionTags(name, found.objects);
  return `(window.lessonLayouts = window.lessonLayouts || {})[${JSON.stringify(name)}] = ${JSON.stringify(found)};\n`;
}
