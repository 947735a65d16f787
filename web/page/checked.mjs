// Where a check stopped a program built in the page, { line, what }, or
// null: the checks of a null pointer and of an index write it on the
// standard error, as "NAME.cpp:LINE: WHAT", just before they stop the
// program (web/compiler/stop_checks.cpp).
export function checkedStop(result, name) {
  if (result.state !== 'failed' || !result.errors) return null;
  const said = new TextDecoder().decode(result.errors);
  const found = new RegExp(`^${name}\\.cpp:(\\d+): (.+)$`, 'm').exec(said);
  return found && { line: Number(found[1]), what: found[2] };
}
