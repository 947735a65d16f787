// What the page says of a run, in sentences: how it ended, what it took of
// its input, and whether its report is the expected one.
import { sameBytes } from './bytes.mjs';
import { checkedStop } from './checked.mjs';
import { difference } from './report.mjs';
import { runner } from './runner.mjs';

const mib = (bytes) => `${bytes / (1024 * 1024)} MiB`;
export const limitSeconds = runner.timeLimit / 1000;

// What happened to the run of PROGRAM, in one sentence.
export function ending(program, result) {
  const name = program.name;
  if (result.state === 'waits') return `${name} waits for more input (its reads have taken ${result.read} bytes).`;
  if (result.state === 'too-long')
    return `${name} wrote more than ${mib(runner.outputLimit)} on its standard output and error together, and was stopped there.`;
  if (result.state === 'stopped')
    return `${name} was still running after ${limitSeconds} seconds, and was stopped (the page is ready for another run).`;
  if (result.state === 'failed') {
    const stop = checkedStop(result, name);
    return stop ? `${name} stopped at line ${stop.line}: ${stop.what}.` : `${name} stopped with an error: ${result.failure}.`;
  }
  return `${name} ended with exit status ${result.exitCode}.`;
}

// Whether a result has a report to compare: not while it waits, nor once stopped.
export const hasReport = (result) => result.state !== 'waits' && result.state !== 'stopped';

// What the page knows of the input: the bytes given, and how many of them
// the program's reads took where that is fewer. The layer reads its input
// in blocks, so reads that took every byte say nothing of what the program
// itself used, and the page says nothing of it.
export function inputSaid(program, result, given) {
  if (!program.reads || !hasReport(result)) return '';
  if (given.length === 0) return 'The input was empty: every read found its end at once.';
  if (result.read < given.length)
    return `Its reads took ${result.read} of the ${given.length} bytes given; the rest was never read.`;
  return `It was given ${given.length} bytes.`;
}

// Whether OUTPUT is the report WANTED: the whole of it, or its start where
// WANTED shows no more (the guide's report of an edit cut by head).
export const isExpected = (output, wanted) => sameBytes(wanted.whole === false ? output.subarray(0, wanted.output.length) : output, wanted.output);

// What the page says of the report beside the one WANTED; EDITED, where the
// program run was an edit compiled in the page ({ guide }: whether it is
// the guide's edit to try, whose report the guide gives).
export function expectedSaid(program, result, wanted, edited = undefined) {
  if (!hasReport(result)) return '';
  if (edited && !wanted) {
    return edited.guide
      ? "The guide gives no report of this edit for this input."
      : 'An edited program has no expected report to compare with.';
  }
  if (!wanted) {
    if (!program.reads) return 'No expected report is kept for this program.';
    const kept = program.fixtures.length;
    return kept > 0
      ? `No expected report is kept for this input; each of the ${kept} fixture presets under exact bytes has one.`
      : 'No expected report is kept for this input.';
  }
  const which = edited ? "the guide's for this edit" : 'the expected one';
  if (isExpected(result.output, wanted))
    return `The report is ${which}${wanted.whole === false ? ' (as far as the guide shows it)' : ''}, byte for byte (${result.output.length} bytes).`;
  return `The report is not ${which}: ${difference(result.output, wanted.output)}.`;
}

// Whether the run went wrong: it failed, or its report is not the expected one.
export const wentWrong = (result, wanted) =>
  ['failed', 'too-long', 'stopped'].includes(result.state) || Boolean(wanted && !isExpected(result.output, wanted));
